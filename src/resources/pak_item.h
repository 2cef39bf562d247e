#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixmap.h"
#include "platform/sound_decoder.h"

class ImageFont;

namespace platform {
class Image;
class Sound;
class Stream;
}  // namespace platform

// Kinds of archive content. Informative only: every getter works on any
// entry, and nothing in the game reads the kind.
enum PakVarType : int {
    kPakBinary = 0,
    kPakText = 1,
    kPakImage = 2,
    kPakFont = 3,
    kPakSound = 4,
};

// The kind a loose file gets from its name's ending (compared in lower case).
int PakVarTypeOfName(const std::string& name);

// One entry of the resource archive or one loose file below the resources
// folder: its name as stored (folders separated by "/") and its whole
// content, inflated. Each getter builds a new object from the bytes;
// nothing is cached here.
class TPakItem {
public:
    std::string Name;
    int VarType = kPakBinary;
    std::vector<uint8_t> Data;

    std::string ToString() const { return Name; }

    const std::vector<uint8_t>& GetBinary() const { return Data; }
    std::span<const uint8_t> GetBank() const { return Data; }
    // Every byte one character, no byte-order mark test.
    std::string GetString() const;
    // Decoded by its byte-order mark (UTF-16 LE/BE, UTF-8), else one
    // character per byte.
    std::string GetText() const;
    // A readable stream over a copy of the bytes, integers little-endian.
    std::unique_ptr<platform::Stream> GetStream() const;
    // The bytes decoded as a PNG, JPEG, TGA or BMP picture; nothing when
    // they are not one.
    std::optional<platform::Pixmap> GetPixmap() const;
    // A drawable image (flags -1: the drawing layer's defaults; the current
    // automatic centring applies), or null.
    std::shared_ptr<platform::Image> GetImage(int flags) const;
    std::shared_ptr<platform::Image> GetAnimImage(int cellWidth, int cellHeight, int firstCell, int cellCount,
                                                  int flags) const;
    // The entry as a TrueType font at `size` pixels, or the next smaller
    // size the face can take; null when it is no font or no size fits.
    // Style 4 smooths the glyphs.
    std::shared_ptr<ImageFont> GetImageFont(int size, int style) const;
    // A sound on the current audio device (flag 1: looped), or null.
    std::shared_ptr<platform::Sound> GetSound(int flags) const;
    std::optional<platform::AudioSample> GetAudioSample() const;
};
