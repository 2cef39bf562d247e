#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The code points of UTF-8 text. A malformed sequence (stray continuation
// byte, truncated or overlong sequence, surrogate, value past U+10FFFF)
// gives one U+FFFD for its first byte and decoding goes on after it, so
// damaged input never stops the text that follows.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of a code point; a surrogate or a value past
// U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, uint32_t codePoint);
// Every byte one character (ISO-8859-1).
std::string Latin1ToUtf8(std::span<const uint8_t> bytes);
// UTF-8 text as ISO-8859-1, one byte a character. A character beyond U+00FF
// (or a malformed sequence) becomes `replacement`.
std::string Utf8ToLatin1(std::string_view text, char replacement = '?');

}  // namespace platform
