#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
// Gives `image` its finer version: its picture drawn at twice the size, cut
// the same way from `firstCell` on, read through `read` when the image is
// first drawn enlarged. A picture that is missing (`read` gives nothing),
// damaged or of another size leaves the image as it was: it is then drawn
// enlarged as before.
void SetDetailFromBytes(platform::Image& image, std::function<std::optional<std::vector<uint8_t>>()> read,
                        int firstCell, int flags);

// A sound on the current audio device; flag 1 makes it loop.
std::shared_ptr<platform::Sound> SoundFromBytes(std::span<const uint8_t> bytes, int flags,
                                                std::string* reason = nullptr);
