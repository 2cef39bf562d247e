// RIFF WAVE files holding PCM: 8-bit unsigned or 16-bit signed samples, one
// or two channels. Chunks are walked by their declared sizes, each checked
// against what is left of the file.
#include <algorithm>

#include "platform/decoders/decode_limits.h"
#include "platform/decoders/sound_formats.h"

namespace platform::decoders {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

std::nullopt_t RejectWav(std::string& error, const char* reason)
{
    error = std::string("WAV: ") + reason;
    return std::nullopt;
}

bool Tag(const uint8_t* p, const char* tag) { return std::equal(tag, tag + 4, p); }

}  // namespace

bool LooksLikeWav(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 12 && Tag(bytes.data(), "RIFF") && Tag(bytes.data() + 8, "WAVE");
}

std::optional<AudioSample> DecodeWav(std::span<const uint8_t> bytes, std::string& error)
{
    if (!LooksLikeWav(bytes)) return RejectWav(error, "not a RIFF WAVE file");
    const uint8_t* p = bytes.data();
    const size_t size = bytes.size();
    size_t pos = 12;
    bool haveFormat = false;
    int channels = 0, rate = 0, bits = 0;
    while (pos + 8 <= size) {
        const uint8_t* chunk = p + pos;
        const uint32_t length = Le32(chunk + 4);
        const size_t left = size - pos - 8;
        if (Tag(chunk, "fmt ")) {
            if (length < 16 || length > left) return RejectWav(error, "format chunk is damaged");
            uint16_t format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            rate = static_cast<int>(std::min<uint32_t>(Le32(chunk + 12), 0x7FFFFFFF));
            bits = Le16(chunk + 22);
            // The extensible form names its real format in a sub-format GUID
            // whose first two bytes are the classic format code.
            if (format == kFormatExtensible && length >= 40) format = Le16(chunk + 8 + 24);
            if (format != kFormatPcm) return RejectWav(error, "only PCM samples are supported");
            if (channels != 1 && channels != 2) return RejectWav(error, "only mono and stereo are supported");
            if (bits != 8 && bits != 16) return RejectWav(error, "only 8 and 16-bit samples are supported");
            if (rate < kMinSampleRate || rate > kMaxSampleRate) return RejectWav(error, "sample rate is out of range");
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return RejectWav(error, "sample data comes before the format");
            if (length > left) return RejectWav(error, "sample data is truncated");
            const size_t count = length / static_cast<size_t>(bits / 8);
            if (static_cast<int64_t>(count) > kMaxSoundSamples) return RejectWav(error, "sound is too long");
            AudioSample sample;
            sample.channels = channels;
            sample.rate = rate;
            const size_t frames = count / static_cast<size_t>(channels);  // a partial last frame is dropped
            sample.samples.resize(frames * static_cast<size_t>(channels));
            const uint8_t* data = chunk + 8;
            for (size_t i = 0; i < sample.samples.size(); ++i) {
                sample.samples[i] = bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                              : static_cast<int16_t>(Le16(data + i * 2));
            }
            return sample;
        }
        // Chunks are padded to an even length.
        const uint64_t next = uint64_t{pos} + 8 + length + (length & 1);
        if (next > size) break;
        pos = static_cast<size_t>(next);
    }
    return RejectWav(error, haveFormat ? "no sample data" : "no format chunk");
}

}  // namespace platform::decoders
