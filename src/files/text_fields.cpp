/*
 * Provides a read cursor over bytes held in memory, plus the fixed-width number format of the game
 * files. Readers step through lines and fields with TextCursor and convert each field with
 * ParseNumberField, while writers build their fields with AppendNumber.
 */
#include "files/text_fields.h"

#include <charconv>
#include <string>

std::string TextCursor::ReadLine()
{
    std::string line;
    while (pos_ < bytes_.size()) {
        const char c = bytes_[pos_++];
        // A 0 byte ends a line just as LF does, and it is consumed with the line.
        if (c == '\n' || c == '\0') break;
        if (c != '\r') line.push_back(c);
    }
    return line;
}

size_t TextCursor::LineLeft() const
{
    size_t end = pos_;
    while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\0') ++end;
    return end - pos_;
}

bool TextCursor::ReadField(size_t count, std::string_view& field)
{
    if (Left() < count) return false;
    const std::string_view candidate = bytes_.substr(pos_, count);
    // On any refusal pos_ stays where it was.
    if (candidate.find('\n') != std::string_view::npos || candidate.find('\0') != std::string_view::npos)
        return false;
    field = candidate;
    pos_ += count;
    return true;
}

void AppendNumber(std::string& out, int value, int width)
{
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = static_cast<int>(end - digits);
    // For example, 7 at width 3 becomes "007", while 1234 at width 3 stays "1234".
    if (length < width) out.append(static_cast<size_t>(width - length), '0');
    out.append(digits, static_cast<size_t>(length));
}

int ParseNumberField(std::string_view field)
{
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    long long value = 0;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
        value = value * 10 + (field[i] - '0');
        if (value > 1000000000LL) break;  // fields are at most five digits wide
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}
