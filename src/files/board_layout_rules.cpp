#include "files/board_layout_rules.h"

#include <string>
#include <vector>

namespace {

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
