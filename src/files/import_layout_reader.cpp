/*
 * Reads ".layout" boards in two passes. Every line that is neither a comment nor a size line is
 * appended, character by character, to one run of cells, beside a record of each character's line
 * and column. The run's length is then checked against width x height x depth, and each "1"
 * becomes a tile at its layer, row and column. A second reader takes the plain Name key from a
 * companion ".desktop" text.
 */
#include "files/import_layout_reader.h"

#include <charconv>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr std::string_view kHeader10 = "kmahjongg-layout-v1.0";
constexpr std::string_view kHeader11 = "kmahjongg-layout-v1.1";
// Larger sizes than any board could use: a damaged size line must not
// make the reader reserve a huge run.
constexpr int kLargestSide = 1000;
constexpr int kLargestDepth = 100;

// Only the right end is trimmed, so leading spaces in a cell line count as cells and are later
// refused as no layout cell.
std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "w32" and the like: the letter and a whole number after it.
std::optional<int> SizeLine(std::string_view text, char letter)
{
    if (text.size() < 2 || text[0] != letter) return std::nullopt;
    int value = 0;
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    // from_chars takes no "+" and no leading space, and it must reach the line's end, so "w 32"
    // and "w32x" fail; a minus sign passes here and the range check refuses it.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

// Where a cell of the run came from.
struct CellSource {
    int line;
    int column;
};

}  // namespace

SourceReading ReadLayoutFile(std::string_view bytes)
{
    const std::vector<SourceLine> lines = SplitSourceLines(bytes);
    if (lines.empty() || (TrimRight(lines[0].text) != kHeader10 && TrimRight(lines[0].text) != kHeader11))
        return SourceReading::Fault("its first line is not \"kmahjongg-layout-v1.0\" or \"kmahjongg-layout-v1.1\"");
    // Size lines are looked for only in version 1.1; in 1.0 a line starting with "w" is read as
    // cells and refused.
    const bool sized = TrimRight(lines[0].text) == kHeader11;
    int width = 32, height = 16, depth = 5;
    std::string run;
    std::vector<CellSource> from;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view text = TrimRight(lines[i].text);
        if (!text.empty() && text[0] == '#') continue;
        if (sized) {
            bool sizeLine = false;
            // A line starting with w, h or d is a size line and must parse: "d5" sets depth to 5.
            // A later line for the same letter overrides an earlier one, even after cell lines.
            for (auto [letter, value, largest] : {std::tuple{'w', &width, kLargestSide},
                                                  std::tuple{'h', &height, kLargestSide},
                                                  std::tuple{'d', &depth, kLargestDepth}}) {
                if (text.empty() || text[0] != letter) continue;
                const auto number = SizeLine(text, letter);
                if (!number || *number < 1 || *number > largest)
                    return SourceReading::Fault("line " + std::to_string(lines[i].number) + " (\"" + std::string(text) +
                                                "\") is no size from 1 to " + std::to_string(largest));
                *value = *number;
                sizeLine = true;
            }
            if (sizeLine) continue;
        }
        for (size_t c = 0; c < text.size(); ++c) {
            run.push_back(text[c]);
            from.push_back({lines[i].number, static_cast<int>(c) + 1});
        }
    }

    // With every side at most 1000 and depth at most 100, the product stays at most 100,000,000.
    const size_t layerCells = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t cells = layerCells * static_cast<size_t>(depth);
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(depth);
    if (run.size() < cells) {
        // With 32 x 16 x 5, a run of 600 cells gives layer 600 / 512 = 1 and row 88 / 32 = 2,
        // reported as row 3 of layer 1.
        const size_t layer = run.size() / layerCells, row = run.size() % layerCells / static_cast<size_t>(width);
        return SourceReading::Fault("the file ends early: its size is " + size + " cells, but it stops in row " +
                                    std::to_string(row + 1) + " of layer " + std::to_string(layer) +
                                    " (layer 0 is the bottom)");
    }
    // from[cells] is the first surplus character, so its line is where the extra cells begin.
    if (run.size() > cells)
        return SourceReading::Fault("it holds more cells than its size of " + size + " (from line " +
                                    std::to_string(from[cells].line) + " on)");

    SourceBoard board;
    for (size_t i = 0; i < cells; ++i) {
        const char c = run[i];
        const std::string where = "line " + std::to_string(from[i].line) + ", column " + std::to_string(from[i].column);
        if (c != '1' && c != '2' && c != '3' && c != '4' && c != '.')
            return SourceReading::Fault(where + " holds '" + std::string(1, c) + "', which is no layout cell");
        if (c != '1') continue;
        // Index back to place: with width 32 and height 16, cell 530 gives d = 530 / 512 = 1, y =
        // 18 / 32 = 0 and x = 530 % 32 = 18.
        const int d = static_cast<int>(i / layerCells);
        const int y = static_cast<int>(i % layerCells / static_cast<size_t>(width));
        const int x = static_cast<int>(i % static_cast<size_t>(width));
        board.tiles.push_back({x, y, d, where + " (layer " + std::to_string(d) + ")"});
    }
    return {{std::move(board)}, {}};
}

// Tracks whether the latest group header is exactly [KMahjonggLayout]; the first plain Name key
// there wins, its value returned without surrounding spaces.
std::string ReadLayoutDesktopName(std::string_view bytes)
{
    bool inGroup = false;
    for (const SourceLine& line : SplitSourceLines(bytes)) {
        std::string_view text = TrimRight(line.text);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        if (!text.empty() && text.front() == '[') {
            inGroup = text == "[KMahjonggLayout]";
            continue;
        }
        if (!inGroup || !text.starts_with("Name")) continue;
        std::string_view rest = text.substr(4);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty() || rest.front() != '=') continue;  // "Name[de]=" and "NameX=" are other keys
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        return std::string(rest);
    }
    return {};
}
