/*
 * Turns a designer's layer pictures into a board layout. The parser first collects each drawn
 * character as a tile in picture coordinates, with the block's shift applied. It then measures the
 * tiles' bounding box, centres the layout on the grid, and refuses two tiles at one place.
 * DesignNumber and BoardFileName map a design file's three-digit prefix to the board file name.
 */
#include "board_design.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

struct Tile {
    int x, y, d;
};

bool StartsWith(const std::string& line, const std::string& word) { return line.rfind(word, 0) == 0; }

}  // namespace

bool ParseBoardDesign(const std::string& text, BoardDesign& design, std::string& error)
{
    std::vector<Tile> tiles;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // layer stays -1 until the first "layer" line, and picture lines before it are refused. row
    // counts picture rows within the current block only.
    int layer = -1, shiftX = 0, shiftY = 0, row = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Drops a carriage return so files with CRLF line ends parse like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (StartsWith(line, ";")) continue;
        if (StartsWith(line, "name ")) {
            design.name = line.substr(5);
            continue;
        }
        if (StartsWith(line, "layer ")) {
            std::istringstream words(line.substr(6));
            std::string shift;
            // The shift is reset for every block, so a block without "shift" is not moved by the
            // previous block's shift.
            shiftX = shiftY = 0;
            if (!(words >> layer) || layer < 0 || layer >= BoardLayout::Depth) {
                error = where + "bad layer number";
                return false;
            }
            // After the layer number, any further word must be "shift" followed by two integers.
            // Nothing after the number means no shift.
            if (words >> shift && (shift != "shift" || !(words >> shiftX >> shiftY))) {
                error = where + "expected 'shift <cells right> <cells down>'";
                return false;
            }
            row = 0;
            continue;
        }
        // A line of only spaces and dots, or an empty line, places no tiles. After a layer, a
        // non-empty one still advances the row, but an empty one does not.
        if (line.find_first_not_of(" .") == std::string::npos) {
            if (layer >= 0 && !line.empty()) ++row;  // a picture row without tiles
            continue;
        }
        if (layer < 0) {
            error = where + "picture line before the first 'layer'";
            return false;
        }
        // Each picture column and row is two cells. For example, character 3 of row 1 under "shift
        // 1 1" becomes x = 2*3+1 = 7, y = 2*1+1 = 3.
        for (size_t c = 0; c < line.size(); ++c)
            if (line[c] != ' ' && line[c] != '.')
                tiles.push_back({2 * static_cast<int>(c) + shiftX, 2 * row + shiftY, layer});
        ++row;
    }
    if (tiles.empty()) {
        error = "no tiles";
        return false;
    }
    // The sentinels are replaced by the first tile. The max values add 1 because a tile covers its
    // cell and the next one.
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (const Tile& t : tiles) {
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x + 1);
        minY = std::min(minY, t.y);
        maxY = std::max(maxY, t.y + 1);
    }
    const int width = maxX - minX + 1, height = maxY - minY + 1;
    if (width > BoardLayout::Width || height > BoardLayout::Height) {
        error = "the layout is " + std::to_string(width) + " x " + std::to_string(height) +
                " cells, more than the 36 x 16 cells of the grid";
        return false;
    }
    // Subtracting minX moves the box's left edge to 0, then the remaining room is split evenly,
    // rounding down on odd leftovers.
    const int offsetX = (BoardLayout::Width - width) / 2 - minX;
    const int offsetY = (BoardLayout::Height - height) / 2 - minY;
    design.layout.Clear();
    for (const Tile& t : tiles) {
        // Only tiles sharing the exact same corner cell and layer are caught here.
        if (design.layout.At(t.x + offsetX, t.y + offsetY, t.d)) {
            error = "two tiles drawn at one place";
            return false;
        }
        design.layout.Set(t.x + offsetX, t.y + offsetY, t.d, true);
    }
    return true;
}

int DesignNumber(const std::string& fileName)
{
    if (fileName.size() < 8 || fileName.substr(fileName.size() - 4) != ".txt") return 0;
    // The size check above guarantees three characters exist. A prefix of "000" yields 0, the same
    // as "not a design".
    if (!std::all_of(fileName.begin(), fileName.begin() + 3, [](char c) { return c >= '0' && c <= '9'; })) return 0;
    return std::atoi(fileName.substr(0, 3).c_str());
}

std::string BoardFileName(int number)
{
    char name[32];
    // %03d pads to three digits, matching the "007" prefix form of design names.
    std::snprintf(name, sizeof name, "%03d.board", number);
    return name;
}
