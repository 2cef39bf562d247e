/*
 * Builds little-endian BMP, TGA and WAV files byte by byte, plus a gradient pixmap to feed the
 * picture formats. The Put helpers append fixed-width little-endian fields and four-character tags
 * to a growing byte vector. Each Make function writes its header fields in file order, then the
 * pixel or sample data, so the result can go straight to a decoder under test.
 */
#pragma once
// Small pictures and sounds built in memory for tests, so no binary test
// files are needed. Header-only: each test program uses what it needs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace fixtures {

inline void PutLe16(std::vector<uint8_t>& out, uint32_t v)
{
    // Only the low 16 bits of v are kept, low byte first: 0x1234 gives 0x34 then 0x12.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    // The value is written as two 16-bit halves, low half first, so 0x00010002 gives 02 00 01 00.
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    // Exactly four characters are copied with no terminator, so tag must hold at least four.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A picture whose every pixel differs, so flips and channel swaps show.
inline platform::Pixmap Gradient(int width, int height, bool withAlpha = true)
{
    platform::Pixmap p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = p.At(x, y);
            // Each channel is a linear function of the coordinates, cast to a byte. For example,
            // pixel (2, 1) is red 90, green 60, blue 75 and, with alpha, 255 - 40 - 1 = 214.
            px[0] = static_cast<uint8_t>(x * 40 + 10);
            px[1] = static_cast<uint8_t>(y * 40 + 20);
            px[2] = static_cast<uint8_t>((x + y) * 15 + 30);
            px[3] = withAlpha ? static_cast<uint8_t>(255 - x * 20 - y) : 255;
        }
    return p;
}

// 24 or 32-bit uncompressed BMP, bottom-up unless `topDown`.
inline std::vector<uint8_t> MakeBmp(const platform::Pixmap& p, int bits, bool topDown = false)
{
    const int bpp = bits / 8;
    // Each row is padded to a multiple of four bytes: a 3-pixel, 24-bit row holds 9 bytes of
    // pixels and 3 of padding, for a stride of 12.
    const uint32_t stride = static_cast<uint32_t>((p.width * bpp + 3) / 4 * 4);
    const uint32_t dataSize = stride * static_cast<uint32_t>(p.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The file size counts the 14-byte file header and the 40-byte info header, which together
    // give the pixel offset of 54 written two fields later.
    PutLe32(out, 54 + dataSize);
    PutLe32(out, 0);
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(p.width));
    // A negative height tells readers that the rows run from top to bottom.
    PutLe32(out, static_cast<uint32_t>(topDown ? -p.height : p.height));
    PutLe16(out, 1);
    PutLe16(out, static_cast<uint32_t>(bits));
    // These six fields after the bit count are all zero except the second, which holds the size of
    // the pixel data.
    for (int i = 0; i < 6; ++i) PutLe32(out, i == 1 ? dataSize : 0);
    for (int row = 0; row < p.height; ++row) {
        // A bottom-up file stores the last pixmap row first.
        const int y = topDown ? row : p.height - 1 - row;
        size_t written = 0;
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = p.At(x, y);
            // Each pixel is stored as blue, green, red, then alpha in 32-bit files.
            out.push_back(px[2]);
            out.push_back(px[1]);
            out.push_back(px[0]);
            if (bpp == 4) out.push_back(px[3]);
            written += static_cast<size_t>(bpp);
        }
        for (; written < stride; ++written) out.push_back(0);
    }
    return out;
}

// True-colour TGA (type 2, or 10 run-length encoded), 24 or 32 bits.
inline std::vector<uint8_t> MakeTga(const platform::Pixmap& p, int bits, bool rle = false, bool topDown = false)
{
    // The image type sits at byte 2 of these 12 leading bytes; the zeros give no ID field, no
    // colour map and a zero origin.
    std::vector<uint8_t> out = {0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutLe16(out, static_cast<uint32_t>(p.width));
    PutLe16(out, static_cast<uint32_t>(p.height));
    out.push_back(static_cast<uint8_t>(bits));
    // The descriptor gives 8 alpha bits for 32-bit pictures and sets 0x20 when rows are stored top
    // first.
    out.push_back(static_cast<uint8_t>((bits == 32 ? 8 : 0) | (topDown ? 0x20 : 0)));
    const int bpp = bits / 8;
    auto pixel = [&](int i) {
        // i counts pixels in file order, so rows are taken from the bottom of the pixmap unless
        // topDown is set.
        const int x = i % p.width, row = i / p.width;
        const uint8_t* px = p.At(x, topDown ? row : p.height - 1 - row);
        std::vector<uint8_t> v = {px[2], px[1], px[0]};
        if (bpp == 4) v.push_back(px[3]);
        return v;
    };
    const int count = p.width * p.height;
    if (!rle) {
        for (int i = 0; i < count; ++i) {
            const auto v = pixel(i);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }
    // Alternate raw packets of up to 3 pixels and runs of equal pixels.
    int i = 0;
    while (i < count) {
        // A run counts up to 128 equal neighbouring pixels, the most that one packet header can
        // state.
        int run = 1;
        while (i + run < count && run < 128 && pixel(i + run) == pixel(i)) ++run;
        if (run > 1) {
            // A run packet's header sets the top bit and holds the run length minus one below it,
            // followed by a single pixel.
            out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            const auto v = pixel(i);
            out.insert(out.end(), v.begin(), v.end());
            i += run;
        } else {
            // Otherwise a raw packet of up to three pixels is written, without checking whether a
            // run starts inside it. For example, A B C C C becomes a raw packet A B C, then a run
            // of two Cs.
            const int n = std::min(3, count - i);
            out.push_back(static_cast<uint8_t>(n - 1));
            for (int k = 0; k < n; ++k) {
                const auto v = pixel(i + k);
                out.insert(out.end(), v.begin(), v.end());
            }
            i += n;
        }
    }
    return out;
}

// PCM WAV of a ramp: sample i of channel c is (i * 37 + c * 1000) scaled to
// the sample size.
inline std::vector<uint8_t> MakeWav(int channels, int bits, int rate, int frames)
{
    // The data size is frames times channels times bytes per sample.
    const uint32_t dataSize = static_cast<uint32_t>(frames * channels * bits / 8);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out the 8-byte RIFF tag and size field, which leaves 36 header bytes
    // plus the data.
    PutLe32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, static_cast<uint32_t>(channels));
    PutLe32(out, static_cast<uint32_t>(rate));
    // The byte rate and then the block align both come from the same bytes-per-frame product.
    PutLe32(out, static_cast<uint32_t>(rate * channels * bits / 8));
    PutLe16(out, static_cast<uint32_t>(channels * bits / 8));
    PutLe16(out, static_cast<uint32_t>(bits));
    PutTag(out, "data");
    PutLe32(out, dataSize);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned and centred on 128, and 16-bit samples are signed around
            // zero. For example, frame 1 of channel 1 gives v = 1037, stored as 132 or as -13963.
            const int v = (i * 37 + c * 1000) % 30000;
            if (bits == 8)
                out.push_back(static_cast<uint8_t>(128 + (v >> 8)));
            else
                PutLe16(out, static_cast<uint32_t>(static_cast<uint16_t>(v - 15000)));
        }
    return out;
}

}  // namespace fixtures
