/*
 * Reads an optional sign, then an optional "%" or "$" prefix, then digits, and builds the value in
 * 32 unsigned bits that wrap on overflow.
 */
#include "config/parse_int.h"

#include <cstdint>

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is above every base, so any character that is not a letter or digit ends the number.
    return 99;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

int ParseInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Unsigned arithmetic wraps by definition; the result is reinterpreted as
    // a 32-bit signed value at the end.
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        // Letters past the base also end it: in base 10, "12a" stops at 'a' (value 10) and gives
        // 12.
        if (digit >= base) break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    // Negating wraps in unsigned arithmetic as well: "-%101" reads 5, becomes 0u - 5, and is
    // returned as -5.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}
