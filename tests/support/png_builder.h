/*
 * Writes PNG files from raw parts: big-endian fields, chunks with their CRCs, and whole files.
 * MakePng writes the signature, the header, optional palette and transparency chunks, and one
 * zlib-compressed data chunk in file order. It copies its arguments as given and does not check
 * them against each other.
 */
#pragma once
// Builds PNG files chunk by chunk, so tests can make the colour types and
// damage that an encoder would never write.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

inline void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
    // The most significant byte comes first, as PNG stores every integer.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

inline void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBe32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers the type and the data, but not the length field.
    PutBe32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// `rows` are the raw scanlines without filter bytes (filter 0 is added).
inline std::vector<uint8_t> MakePng(uint32_t width, uint32_t height, int bitDepth, int colorType,
                                    const std::vector<std::vector<uint8_t>>& rows,
                                    const std::vector<uint8_t>& palette = {}, const std::vector<uint8_t>& trns = {})
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, width);
    PutBe32(ihdr, height);
    // The compression, filter and interlace methods are all written as 0.
    ihdr.insert(ihdr.end(), {static_cast<uint8_t>(bitDepth), static_cast<uint8_t>(colorType), 0, 0, 0});
    PngChunk(out, "IHDR", ihdr);
    if (!palette.empty()) PngChunk(out, "PLTE", palette);
    if (!trns.empty()) PngChunk(out, "tRNS", trns);
    std::vector<uint8_t> raw;
    for (const auto& row : rows) {
        // Each scanline gets a leading filter type of 0, so rows are stored unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives the worst-case output size; compress then overwrites size with the real
    // length, and the vector is trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(size);
    compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(size);
    PngChunk(out, "IDAT", z);
    PngChunk(out, "IEND", {});
    return out;
}

}  // namespace fixtures
