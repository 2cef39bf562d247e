#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::decoders {

// Bounds on what a decoder accepts before it allocates anything. The game's
// largest picture is an 800 x 600 background and its longest sound is the
// music; these limits leave ample room above that while keeping a damaged
// header from asking for gigabytes.
inline constexpr int kMaxImageSide = 8192;
inline constexpr int64_t kMaxImagePixels = int64_t{16} * 1024 * 1024;
inline constexpr int64_t kMaxSoundSamples = int64_t{64} * 1024 * 1024;  // interleaved 16-bit values
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 192000;

inline bool ImageSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

// Little-endian reads from a buffer whose length the caller has checked.
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace platform::decoders
