// Fitting another game's board to our grid: kept where it stands when it
// fits, moved as a whole when it does not, refused with the tiles that are
// in the way when it cannot be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/imported_board.h"
#include "import_files.h"

namespace {

using importfiles::LayoutOf;
using importfiles::Tile;

SourceBoard SourceOf(const std::vector<Tile>& tiles)
{
    SourceBoard board;
    for (const Tile& t : tiles)
        board.tiles.push_back({t.x, t.y, t.d, "(" + std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.d) + ")"});
    return board;
}

TEST(FitToGrid, KeepsEveryPositionWhenTheBoardFits)
{
    // The grid's corners: the last anchors a deal reaches.
    const std::vector<Tile> tiles = {{0, 0, 0}, {34, 14, 0}, {34, 0, 8}, {0, 14, 8}, {17, 7, 3}, {3, 9, 1}};
    const FittedBoard fitted = FitToGrid(SourceOf(tiles));
    ASSERT_TRUE(fitted.layout) << fitted.refusal;
    EXPECT_EQ(*fitted.layout, LayoutOf(tiles));
    EXPECT_EQ(fitted.shiftX, 0);
    EXPECT_EQ(fitted.shiftY, 0);
    EXPECT_EQ(fitted.shiftD, 0);
}

TEST(FitToGrid, MovesABoardThatStandsOutsideAsAWholeByTheLeastThatBringsItIn)
{
    struct Case {
        std::string what;
        std::vector<Tile> tiles;
        int dx, dy, dd;
    };
    const std::vector<Case> cases = {
        // A .lay board of 20 rows whose tiles use rows 2 to 16: up by two,
        // the top tile too though it alone would fit.
        {"too low", {{4, 2, 0}, {6, 16, 0}, {5, 9, 1}, {8, 8, 0}}, 0, -2, 0},
        {"left of the grid", {{-1, 0, 0}, {33, 0, 0}}, 1, 0, 0},
        {"above the grid", {{0, -3, 0}, {0, 5, 0}}, 0, 3, 0},
        {"right of the grid", {{10, 0, 0}, {40, 0, 0}}, -6, 0, 0},
        {"layers above ours", {{0, 0, 3}, {0, 0, 11}, {2, 0, 5}, {4, 0, 7}}, 0, 0, -3},
    };
    for (const Case& c : cases) {
        const FittedBoard fitted = FitToGrid(SourceOf(c.tiles));
        ASSERT_TRUE(fitted.layout) << c.what << ": " << fitted.refusal;
        std::vector<Tile> moved;
        for (const Tile& t : c.tiles) moved.push_back({t.x + c.dx, t.y + c.dy, t.d + c.dd});
        EXPECT_EQ(*fitted.layout, LayoutOf(moved)) << c.what;
        EXPECT_EQ(fitted.shiftX, c.dx) << c.what;
        EXPECT_EQ(fitted.shiftY, c.dy) << c.what;
        EXPECT_EQ(fitted.shiftD, c.dd) << c.what;
    }
}

std::vector<Tile> TilesInRows(int n)
{
    std::vector<Tile> tiles;
    for (int i = 0; i < n; ++i) tiles.push_back({i % 18 * 2, i / 18 % 8 * 2, i / 144});
    return tiles;
}

TEST(FitToGrid, RefusesWhatTheGridCannotHoldNamingTheTilesInTheWay)
{
    struct Case {
        std::string what;
        std::vector<Tile> tiles;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {"no tiles"}},
        {"too wide", {{0, 0, 0}, {35, 0, 0}}, {"too wide", "37 half tiles", "(0,0,0)", "(35,0,0)", "36"}},
        {"too tall", {{0, 1, 0}, {0, 16, 0}}, {"too tall", "17 half tiles", "(0,1,0)", "(0,16,0)", "16"}},
        {"too deep", {{0, 0, 0}, {0, 0, 9}}, {"too deep", "10 layers", "(0,0,9)", "9"}},
        {"side by side closer than a tile", {{0, 0, 0}, {4, 0, 0}, {5, 1, 0}, {8, 0, 0}}, {"(4,0,0)", "(5,1,0)", "overlap"}},
        {"given twice", {{0, 0, 0}, {2, 2, 1}, {2, 2, 1}, {8, 0, 0}}, {"(2,2,1)", "twice"}},
        {"odd", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {"odd", "(3)"}},
        {"more than a deal holds", TilesInRows(290), {"290", "288"}},
    };
    for (const Case& c : cases) {
        const FittedBoard fitted = FitToGrid(SourceOf(c.tiles));
        EXPECT_FALSE(fitted.layout) << c.what;
        for (const std::string& piece : c.pieces)
            EXPECT_NE(fitted.refusal.find(piece), std::string::npos) << c.what << ": \"" << fitted.refusal << "\" lacks " << piece;
    }
    // A stack, one tile right on another, is no overlap: it is two layers.
    EXPECT_TRUE(FitToGrid(SourceOf({{0, 0, 0}, {0, 0, 1}})).layout);
    EXPECT_TRUE(FitToGrid(SourceOf(TilesInRows(288))).layout);
}

TEST(SplitSourceLines, NumbersLinesAndDropsTheCarriageReturn)
{
    const auto lines = SplitSourceLines("a\r\nb\n\nc");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].number, 2);
    EXPECT_EQ(lines[1].text, "b");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "c");
    EXPECT_EQ(SplitSourceLines("a\n").size(), 1u);  // a last line end starts no line
}

}  // namespace
