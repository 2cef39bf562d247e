/*
 * Converts between UTF-8 text, lists of code points and ISO-8859-1 bytes. Every conversion goes
 * through DecodeUtf8 or AppendUtf8, and both put U+FFFD in place of invalid values instead of
 * failing.
 */
#include "platform/utf8.h"

namespace platform {

std::vector<uint32_t> DecodeUtf8(std::string_view text)
{
    constexpr uint32_t kReplacement = 0xFFFD;
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int length = 0;
        uint32_t cp = 0;
        uint32_t minimum = 0;
        // The lead byte's high bits give the length, and its low bits start the value: 110xxxxx
        // means two bytes, 1110xxxx three, 11110xxx four. A continuation byte or F8–FF as a lead
        // leaves length 0, which gives one U+FFFD.
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        }
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        // For é, the bytes C3 A9: cp starts at 3, then (3 << 6) | 0x29 gives 0xE9.
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it gives
        // one U+FFFD and the stray 80 after it gives another.
        if (valid && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    // For example, 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Latin1ToUtf8(std::span<const uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // Each byte is its own code point, so 0xE9 becomes the two bytes C3 A9.
    for (uint8_t b : bytes) AppendUtf8(out, b);
    return out;
}

std::string Utf8ToLatin1(std::string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    // A malformed sequence decodes to U+FFFD, which is above 0xFF, so it also becomes the
    // replacement.
    for (uint32_t c : DecodeUtf8(text)) out.push_back(c <= 0xFF ? static_cast<char>(c) : replacement);
    return out;
}

}  // namespace platform
