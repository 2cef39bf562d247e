/*
 * Turns raw file bytes into UTF-8 by checking the first two or three bytes for a byte-order mark,
 * then passing the rest to the UTF-16 decoder, to a UTF-8 re-encode, or to the Latin-1 conversion
 * when no mark matches.
 */
#include "resources/text_decoding.h"

#include "platform/utf8.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) -> uint32_t {
        const uint8_t a = bytes[i * 2], b = bytes[i * 2 + 1];
        return bigEndian ? (uint32_t{a} << 8) | b : (uint32_t{b} << 8) | a;
    };
    for (size_t i = 0; i < units; ++i) {
        const uint32_t u = unit(i);
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const uint32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                platform::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high surrogate whose next unit is not a low one is replaced here alone, and that next
        // unit is read on its own on the following pass.
        platform::AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    return out;
}

}  // namespace

std::string DecodeText(std::span<const uint8_t> bytes)
{
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return DecodeUtf16(bytes.subspan(2), false);
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return DecodeUtf16(bytes.subspan(2), true);
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        // Re-encode so malformed sequences cannot reach the font code.
        const auto rest = bytes.subspan(3);
        std::string out;
        for (uint32_t c : platform::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size())))
            platform::AppendUtf8(out, c);
        return out;
    }
    return platform::Latin1ToUtf8(bytes);
}
