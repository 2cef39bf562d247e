/*
 * Reads a ".lay" board file into one SourceBoard. The header line is checked and the second line
 * gives the name. Every later character other than a space or tab is the next cell of a fixed 34 x
 * 20 x 5 grid, counted layer by layer and row by row. Each "1" becomes a tile whose text names
 * where it stands, for later messages.
 */
#include "files/import_lay_reader.h"

#include <span>
#include <string>
#include <vector>

#include "platform/utf8.h"

namespace {

constexpr int kColumns = 34;
constexpr int kRows = 20;
constexpr int kLayers = 5;
constexpr int kCells = kColumns * kRows * kLayers;

// Only spaces and tabs are cut, so the header still matches with them at either end.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Any U+FFFD code in the decoded text sends the whole text through Latin-1, one byte a character;
// otherwise the bytes are kept as they are.
std::string AsUtf8(std::string_view text)
{
    for (const uint32_t code : platform::DecodeUtf8(text))
        if (code == 0xFFFD)
            return platform::Latin1ToUtf8(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return std::string(text);
}

}  // namespace

SourceReading ReadLayFile(std::string_view bytes)
{
    const std::vector<SourceLine> lines = SplitSourceLines(bytes);
    if (lines.empty() || Trim(lines[0].text) != "Kyodai 3.0")
        return SourceReading::Fault("its first line is not \"Kyodai 3.0\"");
    if (lines.size() < 2) return SourceReading::Fault("the file ends after its first line, before the board's name");

    SourceBoard board;
    board.name = AsUtf8(Trim(lines[1].text));
    int cell = 0;
    for (size_t i = 2; i < lines.size() && cell < kCells; ++i) {
        const std::string_view text = lines[i].text;
        for (size_t c = 0; c < text.size() && cell < kCells; ++c) {
            const char ch = text[c];
            if (ch == ' ' || ch == '\t') continue;
            // Cell index to place: cell 700 is layer 700 / 680 = 1, row 700 / 34 % 20 = 0 and
            // column 700 % 34 = 20, shown one-based as layer 2, row 1, column 21.
            const int layer = cell / (kColumns * kRows), row = cell / kColumns % kRows, column = cell % kColumns;
            const std::string where = "line " + std::to_string(lines[i].number) + " (layer " + std::to_string(layer + 1) +
                                      ", row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ")";
            if (ch != '0' && ch != '1')
                return SourceReading::Fault(where + " holds '" + std::string(1, ch) + "' where a 0 or 1 should be");
            if (ch == '1') board.tiles.push_back({column, row, layer, where});
            ++cell;
        }
    }
    // Reached only when the lines ran out before 3400 cells were counted; cells past 3400 are
    // never read because both loops stop there.
    if (cell < kCells)
        return SourceReading::Fault("the file ends early, after " + std::to_string(cell) + " of its " +
                                    std::to_string(kCells) + " cells (in layer " +
                                    std::to_string(cell / (kColumns * kRows) + 1) + ", row " +
                                    std::to_string(cell / kColumns % kRows + 1) + ")");
    return {{std::move(board)}, {}};
}
