#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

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

}  // namespace platform
