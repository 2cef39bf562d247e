#pragma once
#include <cstdint>
#include <span>
#include <string>

// The game keeps its texts as UTF-8. Files and archive entries arrive in
// one of four encodings, told by a byte-order mark.

// FF FE: UTF-16 little-endian; FE FF: UTF-16 big-endian; EF BB BF: UTF-8;
// no mark: every byte is one character (ISO-8859-1). The mark itself is not
// part of the text. Unpaired surrogates and malformed UTF-8 become U+FFFD;
// an odd last byte of UTF-16 is dropped.
std::string DecodeText(std::span<const uint8_t> bytes);
