#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The game's own text files are read from memory through this cursor, so a
// damaged or truncated file can never make a reader run past its end.
//
// Line rule of every game file: a line ends at an LF byte, at a 0 byte or at
// the end of the data; CR bytes are dropped wherever they stand.
class TextCursor {
public:
    explicit TextCursor(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    size_t Pos() const { return pos_; }
    size_t Left() const { return bytes_.size() - pos_; }

    // Bytes left on the current line, before its LF or 0 byte.
    size_t LineLeft() const;
    // One line by the rule above; at the end of the data an empty line.
    std::string ReadLine();
    // Exactly `count` raw bytes, or false (and nothing consumed) when fewer
    // are left or a line break (LF or 0) stands among them: a fixed-width
    // field never spans two lines.
    bool ReadField(size_t count, std::string_view& field);

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// Appends a number field as the writers store it: the value padded on the
// left with "0" to `width` digits, never cut.
void AppendNumber(std::string& out, int value, int width);

// Reads a decimal number the way the game always has: leading spaces
// skipped, one sign allowed, digits up to the first other character; text
// that does not start with a number reads as 0.
int ParseNumberField(std::string_view field);
