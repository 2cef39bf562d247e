#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The code points of UTF-8 text. A malformed sequence (stray continuation
// byte, truncated or overlong sequence, surrogate, value past U+10FFFF)
// gives one U+FFFD for its first byte and decoding goes on after it, so
// damaged input never stops the text that follows.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace platform
