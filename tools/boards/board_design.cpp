#include "board_design.h"

#include <algorithm>
#include <sstream>

namespace {

struct Tile {
    int x, y, d;
};

bool StartsWith(const std::string& line, const std::string& word) { return line.rfind(word, 0) == 0; }

// A cell of layer d is covered when a tile of that layer is anchored at it
// or one cell left, up, or up-left of it.
bool Covered(const BoardLayout& layout, int x, int y, int d)
{
    for (int dx = 0; dx <= 1; ++dx)
        for (int dy = 0; dy <= 1; ++dy)
            if (layout.At(x - dx, y - dy, d)) return true;
    return false;
}

// The game's free-tile rule: no tile of the next layer overlaps it and one
// long side is open.
bool IsFree(const BoardLayout& layout, int x, int y, int d)
{
    bool left = false, right = false;
    for (int dy = -1; dy <= 1; ++dy) {
        if (x > 1 && layout.At(x - 2, y + dy, d)) left = true;
        if (x < 33 && layout.At(x + 2, y + dy, d)) right = true;
    }
    if (left && right) return false;
    if (d < 8)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (layout.At(x + dx, y + dy, d + 1)) return false;
    return true;
}

}  // namespace

bool ParseBoardDesign(const std::string& text, BoardDesign& design, std::string& error)
{
    std::vector<Tile> tiles;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    int layer = -1, shiftX = 0, shiftY = 0, row = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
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
            shiftX = shiftY = 0;
            if (!(words >> layer) || layer < 0 || layer >= BoardLayout::Depth) {
                error = where + "bad layer number";
                return false;
            }
            if (words >> shift && (shift != "shift" || !(words >> shiftX >> shiftY))) {
                error = where + "expected 'shift <cells right> <cells down>'";
                return false;
            }
            row = 0;
            continue;
        }
        if (line.find_first_not_of(" .") == std::string::npos) {
            if (layer >= 0 && !line.empty()) ++row;  // a picture row without tiles
            continue;
        }
        if (layer < 0) {
            error = where + "picture line before the first 'layer'";
            return false;
        }
        for (size_t c = 0; c < line.size(); ++c)
            if (line[c] != ' ' && line[c] != '.')
                tiles.push_back({2 * static_cast<int>(c) + shiftX, 2 * row + shiftY, layer});
        ++row;
    }
    if (tiles.empty()) {
        error = "no tiles";
        return false;
    }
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
    const int offsetX = (BoardLayout::Width - width) / 2 - minX;
    const int offsetY = (BoardLayout::Height - height) / 2 - minY;
    design.layout.Clear();
    for (const Tile& t : tiles) {
        if (design.layout.At(t.x + offsetX, t.y + offsetY, t.d)) {
            error = "two tiles drawn at one place";
            return false;
        }
        design.layout.Set(t.x + offsetX, t.y + offsetY, t.d, true);
    }
    return true;
}

std::vector<std::string> CheckBoardLayout(const BoardLayout& layout)
{
    std::vector<std::string> problems;
    const int count = layout.Count();
    if (count % 2 != 0) problems.push_back("odd number of tiles (" + std::to_string(count) + ")");
    if (count < 36 || count > 288) problems.push_back("tile count " + std::to_string(count) + " outside 36 ... 288");
    int free = 0;
    for (int d = 0; d < BoardLayout::Depth; ++d)
        for (int y = 0; y < BoardLayout::Height; ++y)
            for (int x = 0; x < BoardLayout::Width; ++x) {
                if (!layout.At(x, y, d)) continue;
                const std::string at = "tile (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                       std::to_string(d) + ")";
                if (x > 34 || y > 14) problems.push_back(at + " is anchored where no deal reaches it");
                bool overlaps = false, resting = d == 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if ((dx != 0 || dy != 0) && layout.At(x + dx, y + dy, d)) overlaps = true;
                if (d > 0)
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            if (layout.At(x + dx, y + dy, d - 1)) resting = true;
                if (overlaps) problems.push_back(at + " overlaps a tile of its own layer");
                if (!resting) problems.push_back(at + " rests on no tile of the layer below");
                // Only a tile at the top of its anchor can be picked.
                bool top = true;
                for (int above = d + 1; above < BoardLayout::Depth; ++above)
                    if (layout.At(x, y, above)) top = false;
                if (top && IsFree(layout, x, y, d)) ++free;
            }
    if (free < 2) problems.push_back("fewer than two free tiles");
    return problems;
}

bool StandsFully(const BoardLayout& layout, int x, int y, int d)
{
    if (d == 0) return true;
    for (int cx = x; cx <= x + 1; ++cx)
        for (int cy = y; cy <= y + 1; ++cy)
            if (!Covered(layout, cx, cy, d - 1)) return false;
    return true;
}
