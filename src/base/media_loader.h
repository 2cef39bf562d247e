#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {
class Image;
class Sound;
}  // namespace platform

// Pictures and sounds made from bytes in memory through the platform's
// decoders, drawing layer and audio device. These never report: they give
// null (and, when asked, the reason) so that callers choose between a fatal
// report (the load-or-fail functions) and a quiet null (the archive).

// A single-frame image; `flags` are the drawing layer's image flags.
std::shared_ptr<platform::Image> ImageFromBytes(std::span<const uint8_t> bytes, int flags,
                                                std::string* reason = nullptr);
// The picture cut into `cellCount` frames of cellWidth x cellHeight, from
// `firstCell` on (cells run left to right, then top to bottom).
std::shared_ptr<platform::Image> AnimImageFromBytes(std::span<const uint8_t> bytes, int cellWidth, int cellHeight,
                                                    int firstCell, int cellCount, int flags,
                                                    std::string* reason = nullptr);
// A sound on the current audio device; flag 1 makes it loop.
std::shared_ptr<platform::Sound> SoundFromBytes(std::span<const uint8_t> bytes, int flags,
                                                std::string* reason = nullptr);
