#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Stream;

// Decoded sound: interleaved signed 16-bit samples.
struct AudioSample {
    int channels = 0;  // 1 or 2
    int rate = 0;      // samples per second
    std::vector<int16_t> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Decodes Ogg Vorbis or WAV (PCM 8/16-bit, mono/stereo) held in memory.
// Damaged or truncated data gives nothing and a reason in `error`.
std::optional<AudioSample> DecodeSound(std::span<const uint8_t> bytes, std::string* error = nullptr);

// A sound decoded a piece at a time as it is read, for tracks too long to
// hold decoded: a few minutes of music are tens of megabytes as samples.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    // Length of one pass in frames; 0 when the source cannot tell.
    size_t Frames() const { return frames_; }

    // Up to `frames` frames into `out` (interleaved, room for frames ×
    // Channels() values). Returns the frames written: fewer only at the end
    // of the sound, 0 once it is over. Damaged data ends the sound there.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Back to the first frame, exactly; false when the source cannot go back.
    virtual bool Rewind() = 0;

protected:
    SoundStream(int channels, int rate, size_t frames) : channels_(channels), rate_(rate), frames_(frames) {}

private:
    int channels_;
    int rate_;
    size_t frames_;
};

// Opens a sound for reading in pieces. Ogg Vorbis is decoded straight from
// `source`, which the stream keeps; a WAV file is small enough to be decoded
// whole first. Null, with a reason in `error`, when the data is not a sound
// this game reads.
std::unique_ptr<SoundStream> OpenSoundStream(std::unique_ptr<Stream> source, std::string* error = nullptr);
// A stream over samples already decoded.
std::unique_ptr<SoundStream> SampleStream(AudioSample sample);

}  // namespace platform
