/*
 * Picks a sound reader from the leading bytes. DecodeSound decodes a whole file already in memory,
 * while OpenSoundStream peeks at the first twelve bytes of a stream, seeks back to the start, and
 * then either hands the stream to the Ogg streamer or reads a WAV file whole and wraps its samples
 * in a MemorySoundStream. Both return an empty result on failure and write the reason only when
 * the caller passed an error pointer. Both turn std::bad_alloc into "out of memory". SampleStream
 * gives an already decoded sample the same SoundStream interface that streamed Ogg has.
 */
#include "platform/sound_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/decoders/sound_formats.h"
#include "platform/stream.h"

namespace platform {

std::optional<AudioSample> DecodeSound(std::span<const uint8_t> bytes, std::string* error)
{
    std::string reason;
    std::optional<AudioSample> result;
    try {
        if (decoders::LooksLikeOgg(bytes))
            result = decoders::DecodeOgg(bytes, reason);
        else if (decoders::LooksLikeWav(bytes))
            result = decoders::DecodeWav(bytes, reason);
        else
            reason = bytes.empty() ? "no data" : "unknown sound format";
    } catch (const std::bad_alloc&) {
        result.reset();
        reason = "out of memory";
    }
    if (!result && error) *error = reason;
    return result;
}

namespace {

class MemorySoundStream final : public SoundStream {
public:
    explicit MemorySoundStream(AudioSample sample)
        : SoundStream(sample.channels, sample.rate, sample.Frames()), sample_(std::move(sample))
    {
    }

    size_t Read(int16_t* out, size_t frames) override
    {
        // Frames() - position_ cannot go below zero, since position_ only grows by at most what is
        // left. For example, with 1000 frames at position 900, asking for 256 returns 100, and the
        // next call returns 0.
        const size_t count = std::min(frames, Frames() - position_);
        const size_t channels = static_cast<size_t>(Channels());
        std::memcpy(out, sample_.samples.data() + position_ * channels, count * channels * sizeof(int16_t));
        position_ += count;
        return count;
    }
    bool Rewind() override
    {
        position_ = 0;
        return true;
    }

private:
    AudioSample sample_;
    size_t position_ = 0;
};

}  // namespace

std::unique_ptr<SoundStream> SampleStream(AudioSample sample)
{
    return std::make_unique<MemorySoundStream>(std::move(sample));
}

std::unique_ptr<SoundStream> OpenSoundStream(std::unique_ptr<Stream> source, std::string* error)
{
    std::string reason;
    std::unique_ptr<SoundStream> result;
    try {
        uint8_t head[12] = {};
        const size_t got = source ? source->Read(head, sizeof head) : 0;
        const std::span<const uint8_t> start(head, got);
        if (!source) {
            reason = "no data";
        } else if (decoders::LooksLikeOgg(start) && source->Seek(0)) {
            result = decoders::OpenOggStream(std::move(source), reason);
        } else if (decoders::LooksLikeWav(start) && source->Seek(0)) {
            const int64_t size = source->Size();
            // A negative reported size is treated as zero.
            std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
            if (source->Read(bytes.data(), bytes.size()) == bytes.size()) {
                if (auto sample = decoders::DecodeWav(bytes, reason)) result = SampleStream(std::move(*sample));
            } else {
                reason = "WAV: file could not be read";
            }
        } else {
            // got == 0 means the stream yielded nothing to peek at.
            reason = got == 0 ? "no data" : "unknown sound format";
        }
    } catch (const std::bad_alloc&) {
        result.reset();
        reason = "out of memory";
    }
    if (!result && error) *error = reason;
    return result;
}

}  // namespace platform
