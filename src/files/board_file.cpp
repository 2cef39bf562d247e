/*
 * Converts a BoardLayout to its text file and back. Both directions walk layer, then row, then
 * column, which is the order the cells are stored in. Reading fills a scratch layout and copies it
 * over the caller's only when every row was read.
 */
#include "files/board_file.h"

#include <algorithm>

#include "files/text_fields.h"

bool BoardLayout::At(int x, int y, int d) const
{
    // Layer-major index: cell (1, 2, 3) is (3 × 16 + 2) × 36 + 1 = 1801. Inside is checked first,
    // so no index leaves the array.
    return Inside(x, y, d) && cells_[static_cast<size_t>((d * Height + y) * Width + x)];
}

void BoardLayout::Set(int x, int y, int d, bool tile)
{
    if (Inside(x, y, d)) cells_[static_cast<size_t>((d * Height + y) * Width + x)] = tile;
}

int BoardLayout::Count() const { return static_cast<int>(std::count(cells_.begin(), cells_.end(), true)); }

std::string WriteBoardFile(const BoardLayout& layout)
{
    std::string out;
    // This is the exact size: a 25-byte header line, 617 bytes per layer (9 for its name line and
    // 16 rows of 38) times nine, and 5 for the end line.
    out.reserve(5583);
    out += BoardFileHeader;
    out += "\r\n";
    for (int d = 0; d < BoardLayout::Depth; ++d) {
        out += "Layer " + std::to_string(d) + "\r\n";
        for (int y = 0; y < BoardLayout::Height; ++y) {
            for (int x = 0; x < BoardLayout::Width; ++x) out += layout.At(x, y, d) ? '1' : '0';
            out += "\r\n";
        }
    }
    out += "End\r\n";
    return out;
}

bool ReadBoardFile(std::string_view bytes, BoardLayout& layout, std::string& error)
{
    TextCursor in(bytes);
    BoardLayout read;
    in.ReadLine();  // the header, whatever it says
    for (int d = 0; d < BoardLayout::Depth; ++d) {
        in.ReadLine();  // "Layer d"
        for (int y = 0; y < BoardLayout::Height; ++y) {
            std::string_view row;
            if (!in.ReadField(BoardLayout::Width, row)) {
                // AtEnd tells a file that was cut off apart from a row that is too short.
                error = in.AtEnd() ? "the file ends before row " + std::to_string(y) + " of layer " + std::to_string(d)
                                   : "row " + std::to_string(y) + " of layer " + std::to_string(d) +
                                         " is shorter than 36 cells";
                return false;
            }
            for (int x = 0; x < BoardLayout::Width; ++x) read.Set(x, y, d, row[static_cast<size_t>(x)] == '1');
            in.ReadLine();  // the rest of the row
        }
    }
    // The end line is not needed: a file cut right after its last row still
    // holds the whole layout.
    layout = read;
    return true;
}
