// Windows bitmaps: the core (12-byte) and info (40 to 124-byte) headers,
// 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, bit fields, RLE8 and
// RLE4. Every read is checked against the file's length.
#include <array>
#include <bit>

#include "platform/decoders/decode_limits.h"
#include "platform/decoders/image_formats.h"

namespace platform::decoders {
namespace {

// Compression codes as the info header stores them. Any other code is rejected.
enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// One colour field of a 16- or 32-bit pixel: its position and width. A field wider than 8 bits
// keeps only its top 8. For example, mask 0x3FF00000 starts with shift 20 and 10 bits, and becomes
// shift 22, 8 bits and mask 0x3FC00000.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m = 0) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            bits = std::popcount(m >> shift);
            if (bits > 8) {  // keep the top 8 bits of a wide field
                shift += bits - 8;
                bits = 8;
                mask = 0xFFu << shift;
            }
        }
    }
    // The field scaled to 0 ... 255, or `none` when the mask is empty.
    uint8_t Get(uint32_t v, uint8_t none) const
    {
        if (!mask) return none;
        const uint32_t x = (v & mask) >> shift;
        const uint32_t max = (1u << bits) - 1;
        // Scales the field to 0 ... 255 with rounding. For a 5-bit field, 16 gives (4080 + 15) /
        // 31 = 132 and 31 gives 255.
        return static_cast<uint8_t>((x * 255 + max / 2) / max);
    }
};

// Sets the prefixed message and returns false, so a caller can return its result directly.
bool Fail(std::string& error, const char* reason)
{
    error = std::string("BMP: ") + reason;
    return false;
}

// The same, but returns a value that converts to an empty optional<Pixmap>.
std::nullopt_t RejectBmp(std::string& error, const char* reason)
{
    Fail(error, reason);
    return std::nullopt;
}

// Run-length data for 4 and 8 bits per pixel. Pixels the runs never reach
// stay index 0, as Windows leaves them.
bool DecodeRle(std::span<const uint8_t> data, int bits, int width, int height, std::vector<uint8_t>& indices,
               std::string& error)
{
    // Every index starts at 0. Writes outside the picture still advance x, so they are dropped
    // without error.
    indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    size_t pos = 0;
    int x = 0, y = 0;  // y counts rows from the bottom, as the data does
    auto put = [&](uint8_t index) {
        if (x < width && y < height) indices[static_cast<size_t>(y) * width + x] = index;
        ++x;
    };
    while (true) {
        // The data must end with an end-of-bitmap code. Running out of bytes fails even when every
        // row was filled.
        if (pos + 2 > data.size()) return Fail(error, "run-length data is truncated");
        const uint8_t count = data[pos], value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            // An encoded run repeats one byte. At 4 bits it alternates the high and low nibble, so
            // count 3 with value 0x12 gives 1, 2, 1.
            for (int i = 0; i < count; ++i) put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // move
            if (pos + 2 > data.size()) return Fail(error, "run-length data is truncated");
            // A move shifts the position right by the first byte and up by the second.
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else {  // a literal run of `value` pixels, padded to 16 bits
            // Takes one byte per pixel at 8 bits and half a byte, rounded up, at 4 bits.
            const size_t bytes = bits == 8 ? value : (value + 1u) / 2;
            if (pos + bytes > data.size()) return Fail(error, "run-length data is truncated");
            for (int i = 0; i < value; ++i) {
                const uint8_t b = data[pos + (bits == 8 ? i : i / 2)];
                put(bits == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 0x0F));
            }
            // Skips a pad byte after an odd byte count. For example, five 4-bit pixels use 3 bytes
            // and advance 4.
            pos += bytes + (bytes & 1);
        }
        if (y > height) return true;  // runs past the top are ignored
    }
}

}  // namespace

bool LooksLikeBmp(std::span<const uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

std::optional<Pixmap> DecodeBmp(std::span<const uint8_t> bytes, std::string& error)
{
    const size_t size = bytes.size();
    const uint8_t* p = bytes.data();
    // The 14-byte file header plus the smallest (12-byte) core header.
    if (size < 14 + 12) return RejectBmp(error, "file is truncated");
    const uint32_t dataOffset = Le32(p + 10);
    const uint32_t headerSize = Le32(p + 14);
    // Accepts 12 for the core header and 40 to 124 for the info header family.
    if (headerSize != 12 && (headerSize < 40 || headerSize > 124)) return RejectBmp(error, "unknown header");
    if (14 + size_t{headerSize} > size) return RejectBmp(error, "file is truncated");

    int64_t width, height;
    int bits;
    uint32_t compression = kRgb;
    uint32_t paletteCount = 0;
    size_t paletteEntry = 4;
    std::array<uint32_t, 4> masks{};
    bool explicitMasks = false;
    // The core header holds a 16-bit width, a signed 16-bit height and 3-byte palette entries, and
    // has no compression field.
    if (headerSize == 12) {
        width = Le16(p + 18);
        height = static_cast<int16_t>(Le16(p + 20));
        bits = Le16(p + 24);
        paletteEntry = 3;
    } else {
        // A negative height marks rows stored top to bottom.
        width = static_cast<int32_t>(Le32(p + 18));
        height = static_cast<int32_t>(Le32(p + 22));
        bits = Le16(p + 28);
        compression = Le32(p + 30);
        paletteCount = Le32(p + 46);
        if (compression == kBitFields || compression == kAlphaBitFields) {
            // Masks follow a 40-byte header, or sit inside a larger one.
            const size_t at = 14 + 40;
            // Four masks when there is alpha: the alpha bit-fields code, or a header of 56 bytes
            // or more that holds an alpha mask.
            const size_t count = compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
            if (at + count * 4 > size) return RejectBmp(error, "file is truncated");
            for (size_t i = 0; i < count; ++i) masks[i] = Le32(p + at + i * 4);
            explicitMasks = true;
        } else if (headerSize >= 56) {
            // This alpha mask is applied to 32-bit pixels through the default masks below.
            masks[3] = Le32(p + 14 + 52);  // an alpha mask without bit fields
        }
    }
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // Width and height must pass ImageSizeAllowed before they are narrowed to int.
    if (!ImageSizeAllowed(width, height)) return RejectBmp(error, "picture size is out of range");
    const bool rle = compression == kRle8 || compression == kRle4;
    // Run-length data is read bottom-up only.
    if (rle && topDown) return RejectBmp(error, "top-down run-length data");
    if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4))
        return RejectBmp(error, "compression does not match pixel size");
    if (compression != kRgb && !rle && compression != kBitFields && compression != kAlphaBitFields)
        return RejectBmp(error, "unsupported compression");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return RejectBmp(error, "unsupported pixel size");
    if (explicitMasks && bits != 16 && bits != 32) return RejectBmp(error, "bit fields need 16 or 32 bits");

    // Palette
    std::vector<std::array<uint8_t, 4>> palette;
    if (bits <= 8) {
        const uint32_t maxColors = 1u << bits;
        // A count of 0 or more than the pixel size allows means the full 2^bits colours.
        if (paletteCount == 0 || paletteCount > maxColors) paletteCount = maxColors;
        const size_t at = 14 + size_t{headerSize} + (headerSize == 40 && explicitMasks ? 12 : 0);
        // Some writers store fewer colours than the pixel size allows.
        const size_t available = at < size ? (size - at) / paletteEntry : 0;
        const size_t n = std::min<size_t>(paletteCount, available);
        if (n == 0) return RejectBmp(error, "palette is missing");
        // The palette always has 2^bits entries, so any index read stays inside it. Colours the
        // file lacks are opaque black.
        palette.assign(maxColors, {0, 0, 0, 255});
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* c = p + at + i * paletteEntry;
            // Stored blue, green, red order becomes opaque RGBA.
            palette[i] = {c[2], c[1], c[0], 255};
        }
    }
    // The pixel data starts at the file header's offset, which must lie inside the file.
    if (dataOffset >= size) return RejectBmp(error, "pixel data is missing");
    const std::span<const uint8_t> data = bytes.subspan(dataOffset);
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    Pixmap out(w, h);

    if (rle) {
        std::vector<uint8_t> indices;
        if (!DecodeRle(data, bits, w, h, indices, error)) return std::nullopt;
        for (int y = 0; y < h; ++y) {
            // Decoded rows count from the bottom, so row y goes to output row h - 1 - y.
            uint8_t* row = out.At(0, h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const auto& c = palette[indices[static_cast<size_t>(y) * w + x]];
                std::copy(c.begin(), c.end(), row + x * 4);
            }
        }
        return out;
    }

    // Rows are padded to 4 bytes. For example, 5 pixels at 24 bits need 15 bytes and take 16.
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    if (stride * static_cast<size_t>(h) > data.size()) return RejectBmp(error, "pixel data is truncated");

    if (!explicitMasks) {
        // Without masks, 16 bits means 5-5-5 and 32 bits means 8-8-8, keeping any alpha mask read
        // from a large header.
        if (bits == 16) masks = {0x7C00, 0x03E0, 0x001F, 0};
        if (bits == 32) masks = {0x00FF0000, 0x0000FF00, 0x000000FF, masks[3]};
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    // 32-bit files without an alpha mask often carry 0 in the spare byte;
    // only a spare byte that holds something is taken as alpha.
    bool guessAlpha = bits == 32 && !explicitMasks && masks[3] == 0;
    // Reads the top byte of each 32-bit pixel.
    const Channel spare(guessAlpha ? 0xFF000000u : 0u);
    bool anyAlpha = false;

    for (int y = 0; y < h; ++y) {
        const uint8_t* src = data.data() + stride * static_cast<size_t>(y);
        uint8_t* dst = out.At(0, topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x, dst += 4) {
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the high bits. At 4 bits, x = 0 shifts by 4 and x = 1
                // by 0.
                const int shift = 8 - bits * (x % perByte + 1);
                const uint8_t index = static_cast<uint8_t>((src[x / perByte] >> shift) & ((1 << bits) - 1));
                std::copy(palette[index].begin(), palette[index].end(), dst);
            } else if (bits == 24) {
                const uint8_t* s = src + x * 3;
                dst[0] = s[2], dst[1] = s[1], dst[2] = s[0], dst[3] = 255;
            } else {
                // Pixels are little-endian words. An absent mask gives 0 for colour and 255 for
                // alpha.
                const uint32_t v = bits == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
                dst[0] = red.Get(v, 0), dst[1] = green.Get(v, 0), dst[2] = blue.Get(v, 0);
                dst[3] = alpha.Get(v, 255);
                if (guessAlpha) {
                    dst[3] = spare.Get(v, 255);
                    anyAlpha = anyAlpha || dst[3] != 0;
                }
            }
        }
    }
    // When every spare byte was 0, the picture is made fully opaque. Otherwise the spare bytes
    // stand as alpha.
    if (guessAlpha && !anyAlpha)
        for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return out;
}

}  // namespace platform::decoders
