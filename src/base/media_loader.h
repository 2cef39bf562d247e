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
// The file of a picture's double-resolution version: "@2x" before the
// extension ("menus/OK.png" -> "menus/OK@2x.png").
std::string DetailName(const std::string& name);
// Gives `image` the finer version in `bytes`, its picture drawn at twice the
// size and cut the same way from `firstCell` on. A picture that is missing,
// damaged or of another size leaves the image as it was: the image is then
// drawn enlarged as before. Returns whether the finer version was taken.
bool AttachDetailFromBytes(platform::Image& image, std::span<const uint8_t> bytes, int firstCell, int flags);

// A sound on the current audio device; flag 1 makes it loop.
std::shared_ptr<platform::Sound> SoundFromBytes(std::span<const uint8_t> bytes, int flags,
                                                std::string* reason = nullptr);
