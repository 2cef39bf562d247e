#pragma once
// Files of other Mahjong games' formats, written by the tests from a list of
// tiles (anchor cells in half tiles), so each test shows the board it reads.
#include <string>
#include <tuple>
#include <vector>

#include "files/imported_board.h"

namespace importfiles {

struct Tile {
    int x, y, d;
    bool operator<(const Tile& o) const { return std::tie(d, y, x) < std::tie(o.d, o.y, o.x); }
    bool operator==(const Tile&) const = default;
};

inline BoardLayout LayoutOf(const std::vector<Tile>& tiles)
{
    BoardLayout layout;
    for (const Tile& t : tiles) layout.Set(t.x, t.y, t.d, true);
    return layout;
}

inline std::vector<Tile> TilesOf(const SourceBoard& board)
{
    std::vector<Tile> tiles;
    for (const SourceTile& t : board.tiles) tiles.push_back({t.x, t.y, t.d});
    return tiles;
}

// Cells of a grid picture: "1" at each anchor, "2", "3", "4" over the rest
// of its tile, "." elsewhere; for .lay files "1" and "0".
inline std::vector<std::string> GridRows(const std::vector<Tile>& tiles, int width, int height, int depth,
                                         bool digits)
{
    std::vector<std::string> rows(static_cast<size_t>(height * depth), std::string(static_cast<size_t>(width), digits ? '0' : '.'));
    for (const Tile& t : tiles) {
        auto put = [&](int x, int y, char c) {
            if (x < width && y < height) rows[static_cast<size_t>(t.d * height + y)][static_cast<size_t>(x)] = c;
        };
        put(t.x, t.y, '1');
        if (!digits) {
            put(t.x + 1, t.y, '2');
            put(t.x, t.y + 1, '3');
            put(t.x + 1, t.y + 1, '4');
        }
    }
    return rows;
}

inline std::string Joined(const std::vector<std::string>& lines, const std::string& end)
{
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// A ".layout" file of version 1.0 (32 x 16 x 5).
inline std::string Layout10(const std::vector<Tile>& tiles, const std::string& end = "\n")
{
    std::vector<std::string> lines{"kmahjongg-layout-v1.0", "# written by a test"};
    for (const std::string& row : GridRows(tiles, 32, 16, 5, false)) lines.push_back(row);
    return Joined(lines, end);
}

// A ".layout" file of version 1.1 of the given size.
inline std::string Layout11(const std::vector<Tile>& tiles, int w, int h, int d, const std::string& end = "\n")
{
    std::vector<std::string> lines{"kmahjongg-layout-v1.1", "# size", "w" + std::to_string(w), "h" + std::to_string(h),
                                   "d" + std::to_string(d)};
    for (const std::string& row : GridRows(tiles, w, h, d, false)) lines.push_back(row);
    return Joined(lines, end);
}

// A ".lay" file: 5 layers of 20 rows of 34 digits.
inline std::string Lay(const std::string& name, const std::vector<Tile>& tiles, const std::string& end = "\r\n")
{
    std::vector<std::string> lines{"Kyodai 3.0", name};
    for (const std::string& row : GridRows(tiles, 34, 20, 5, true)) lines.push_back(row);
    return Joined(lines, end);
}

// A list of tile triples, "row column level".
inline std::string Triples(const std::vector<Tile>& tiles, const std::string& end = "\n")
{
    std::string text = "# row column level" + end;
    for (const Tile& t : tiles) text += std::to_string(t.y) + " " + std::to_string(t.x) + " " + std::to_string(t.d) + end;
    return text;
}

// A ".map" file of one map placing each tile with <tile>.
inline std::string Map(const std::string& name, const std::vector<Tile>& tiles)
{
    std::string text = "<mahjongg>\n<map name=\"" + name + "\">\n";
    for (const Tile& t : tiles)
        text += "<tile x=\"" + HalfUnits(t.x) + "\" y=\"" + HalfUnits(t.y) + "\" z=\"" + std::to_string(t.d) + "\"/>\n";
    return text + "</map>\n</mahjongg>\n";
}

// A small board the game deals: a row of six tiles with two on top,
// starting at (x, y).
inline std::vector<Tile> SmallBoard(int x = 0, int y = 0)
{
    std::vector<Tile> tiles;
    for (int i = 0; i < 6; ++i) tiles.push_back({x + 2 * i, y, 0});
    tiles.push_back({x + 3, y, 1});
    tiles.push_back({x + 7, y, 1});
    return tiles;
}

}  // namespace importfiles
