// Truevision TGA: colour-mapped, true-colour and grey pictures, plain or
// run-length encoded, 8, 15, 16, 24 and 32 bits per pixel, either origin.
// TGA has no magic number, so the header is checked field by field before a
// file is taken for one.
#include <algorithm>
#include <array>

#include "platform/decoders/decode_limits.h"
#include "platform/decoders/image_formats.h"

namespace platform::decoders {
namespace {

// The fixed header comes first, followed by the optional image ID, the colour map and then the
// pixels; every field offset read below lies inside it.
constexpr size_t kHeaderSize = 18;

std::nullopt_t RejectTga(std::string& error, const char* reason)
{
    error = std::string("TGA: ") + reason;
    return std::nullopt;
}

// Types 9, 10 and 11 are the run-length forms of 1, 2 and 3, so masking with 7 maps 10 to 2.
int BaseType(uint8_t imageType) { return imageType & 7; }  // 1 mapped, 2 true colour, 3 grey

// One stored pixel of `bytes` bytes to RGBA.
std::array<uint8_t, 4> ToRgba(const uint8_t* s, int bytes, bool grey)
{
    // In a 2-byte grey pixel, the second byte is alpha.
    if (grey) return {s[0], s[0], s[0], bytes == 2 ? s[1] : uint8_t{255}};
    switch (bytes) {
    case 2: {
        const uint16_t v = Le16(s);
        // five widens a 5-bit channel to 8 bits by repeating its top bits in the low ones: 31
        // becomes 255 and 16 becomes 132.
        auto five = [](int x) { return static_cast<uint8_t>((x << 3) | (x >> 2)); };
        // Red sits in bits 10 to 14 and blue in the low five; the top bit is ignored and alpha is
        // always 255.
        return {five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31), 255};
    }
    case 3:
        // Bytes are stored as blue, green, red and then alpha.
        return {s[2], s[1], s[0], 255};
    default:
        return {s[2], s[1], s[0], s[3]};
    }
}

}  // namespace

bool LooksLikeTga(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kHeaderSize) return false;
    const uint8_t mapType = bytes[1], imageType = bytes[2], bits = bytes[16];
    // With no signature to rely on, these field checks are all that keeps a random file from being
    // taken for a TGA.
    if (mapType > 1) return false;
    if (imageType != 1 && imageType != 2 && imageType != 3 && imageType != 9 && imageType != 10 && imageType != 11)
        return false;
    const int base = BaseType(imageType);
    // A colour-mapped picture needs a map and 8-bit indices.
    if (base == 1 && (mapType != 1 || bits != 8)) return false;
    if (base == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
    if (base == 3 && bits != 8 && bits != 16) return false;
    return Le16(bytes.data() + 12) > 0 && Le16(bytes.data() + 14) > 0;
}

std::optional<Pixmap> DecodeTga(std::span<const uint8_t> bytes, std::string& error)
{
    // DecodeTga can be called directly, so it repeats the header check.
    if (!LooksLikeTga(bytes)) return RejectTga(error, "not a TGA picture");
    const uint8_t* h = bytes.data();
    const size_t idLength = h[0];
    const uint8_t mapType = h[1], imageType = h[2];
    const uint16_t mapFirst = Le16(h + 3), mapLength = Le16(h + 5);
    const uint8_t mapBits = h[7];
    const int width = Le16(h + 12), height = Le16(h + 14);
    const int bits = h[16];
    const uint8_t descriptor = h[17];
    const int base = BaseType(imageType);
    const bool rle = imageType >= 9;
    const bool grey = base == 3;
    if (!ImageSizeAllowed(width, height)) return RejectTga(error, "picture size is out of range");

    size_t pos = kHeaderSize + idLength;
    std::vector<std::array<uint8_t, 4>> palette;
    if (mapType == 1) {
        if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
            return RejectTga(error, "unsupported colour map");
        // Each entry rounds up to whole bytes, so a 15-bit entry takes 2 bytes and is read as
        // 5-5-5.
        const size_t entry = (mapBits + 7u) / 8;
        if (pos + entry * mapLength > bytes.size()) return RejectTga(error, "file is truncated");
        for (size_t i = 0; i < mapLength; ++i) palette.push_back(ToRgba(h + pos + i * entry, static_cast<int>(entry), false));
        pos += entry * mapLength;
    }

    const int pixelBytes = (bits + 7) / 8;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    Pixmap out(width, height);
    // Pixels arrive in storage order; the descriptor says where that starts.
    const bool rightToLeft = descriptor & 0x10;
    const bool topToBottom = descriptor & 0x20;
    auto store = [&](size_t i, const uint8_t* s) -> bool {
        std::array<uint8_t, 4> c;
        if (base == 1) {
            // Indices count from the map's first entry: with mapFirst 16, a stored 20 selects
            // palette[4], and anything outside the map fails the whole picture.
            const int index = s[0] - mapFirst;
            if (index < 0 || index >= static_cast<int>(palette.size())) return false;
            c = palette[static_cast<size_t>(index)];
        } else {
            c = ToRgba(s, pixelBytes, grey);
        }
        const int x = static_cast<int>(i % static_cast<size_t>(width));
        const int y = static_cast<int>(i / static_cast<size_t>(width));
        // By default the first stored pixel lands bottom-left; bit 0x20 moves it to the top and
        // bit 0x10 mirrors each row.
        std::copy(c.begin(), c.end(), out.At(rightToLeft ? width - 1 - x : x, topToBottom ? y : height - 1 - y));
        return true;
    };

    if (!rle) {
        if (pos + count * pixelBytes > bytes.size()) return RejectTga(error, "pixel data is truncated");
        for (size_t i = 0; i < count; ++i)
            if (!store(i, h + pos + i * pixelBytes)) return RejectTga(error, "colour index out of range");
        return out;
    }
    size_t i = 0;
    while (i < count) {
        if (pos >= bytes.size()) return RejectTga(error, "pixel data is truncated");
        const uint8_t packet = h[pos++];
        // The low seven bits hold the length minus one, so 0x85 repeats one pixel 6 times and 0x05
        // is followed by 6 literal pixels.
        const size_t n = (packet & 0x7F) + 1u;
        // A run may cross row ends, but it must not reach past the last pixel.
        if (i + n > count) return RejectTga(error, "run passes the end of the picture");
        if (packet & 0x80) {
            if (pos + pixelBytes > bytes.size()) return RejectTga(error, "pixel data is truncated");
            for (size_t k = 0; k < n; ++k)
                if (!store(i + k, h + pos)) return RejectTga(error, "colour index out of range");
            // A repeat packet stores only one pixel value, whatever its length.
            pos += pixelBytes;
        } else {
            if (pos + n * pixelBytes > bytes.size()) return RejectTga(error, "pixel data is truncated");
            for (size_t k = 0; k < n; ++k)
                if (!store(i + k, h + pos + k * pixelBytes)) return RejectTga(error, "colour index out of range");
            pos += n * pixelBytes;
        }
        i += n;
    }
    // Any bytes left after the last pixel are ignored.
    return out;
}

}  // namespace platform::decoders
