// The layout rules, seen to fire: every rule against a layout that breaks
// it and nothing else worth naming, and the deal of layouts at the edge of
// what can be dealt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/board_layout_rules.h"
#include "files/save_game.h"
#include "files_fixture.h"

namespace {

// Rows of two-cell-wide tiles on layer 0, from (x, y), `count` of them.
void Row(BoardLayout& layout, int x, int y, int count, int d = 0)
{
    for (int i = 0; i < count; ++i) layout.Set(x + 2 * i, y, d, true);
}

// 36 tiles in three rows of twelve: a layout that keeps every rule.
BoardLayout Sound()
{
    BoardLayout layout;
    for (int y = 0; y < 6; y += 2) Row(layout, 0, y, 12);
    return layout;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text)
{
    for (const std::string& problem : problems)
        if (problem.find(text) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& problems)
{
    std::string all;
    for (const std::string& problem : problems) all += problem + "; ";
    return all;
}

TEST(BoardLayoutRules, EachRuleFiresOnALayoutThatBreaksIt)
{
    ASSERT_TRUE(CheckBoardLayout(Sound()).empty()) << Joined(CheckBoardLayout(Sound()));

    const struct {
        const char* what;
        std::function<void(BoardLayout&)> change;
        const char* problem;
    } cases[] = {
        {"one tile more", [](BoardLayout& l) { l.Set(30, 12, 0, true); }, "odd number of tiles (37)"},
        {"too few tiles", [](BoardLayout& l) { l.Set(0, 0, 0, false), l.Set(2, 0, 0, false); }, "tile count 34"},
        {"too many tiles",
         [](BoardLayout& l) {
             for (int d = 1; d < 9; ++d)
                 for (int y = 0; y < 6; y += 2) Row(l, 0, y, 12, d);
         },
         "tile count 324"},
        {"an anchor in column 35", [](BoardLayout& l) { l.Set(0, 0, 0, false), l.Set(35, 12, 0, true); },
         "(35, 12, 0) is anchored where no deal reaches it"},
        {"an anchor in row 15", [](BoardLayout& l) { l.Set(0, 0, 0, false), l.Set(20, 15, 0, true); },
         "(20, 15, 0) is anchored where no deal reaches it"},
        {"two tiles of a layer overlapping", [](BoardLayout& l) { l.Set(0, 0, 0, false), l.Set(3, 1, 0, true); },
         "(3, 1, 0) overlaps a tile of its own layer"},
        {"a tile in the air", [](BoardLayout& l) { l.Set(0, 0, 0, false), l.Set(30, 12, 3, true); },
         "(30, 12, 3) rests on no tile of the layer below"},
        // The top tile covers both tiles below it, which cover the bottom
        // row: only the top tile is free.
        {"a 3-2-1 pyramid with one free tile",
         [](BoardLayout& l) {
             l.Clear();
             for (int i = 0; i < 3; ++i) l.Set(2 * i, 0, 0, true);
             for (int i = 0; i < 2; ++i) l.Set(1 + 2 * i, 0, 1, true);
             l.Set(2, 0, 2, true);
         },
         "fewer than two free tiles"},
    };
    for (const auto& c : cases) {
        BoardLayout layout = Sound();
        c.change(layout);
        const std::vector<std::string> problems = CheckBoardLayout(layout);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.what << ": " << Joined(problems);
    }
}

TEST(BoardLayoutRules, TwoFreeTilesAreEnough)
{
    // One row of 18 tiles, doubled: only the two ends of the upper row are
    // free.
    BoardLayout layout;
    Row(layout, 0, 6, 18);
    Row(layout, 0, 6, 18, 1);
    EXPECT_TRUE(CheckBoardLayout(layout).empty()) << Joined(CheckBoardLayout(layout));
}

using LayoutDeals = FilesTest;

// A layout whose only free tiles all stand in one column: the generator
// must pair tiles of the same column (the same x, another y).
TEST_F(LayoutDeals, FreeTilesSharingAColumnStillDeal)
{
    BoardLayout column;
    for (int d = 0; d < 4; ++d) {
        column.Set(0, 0, d, true);
        column.Set(0, 4, d, true);
    }
    // Every tile's only free moment is at the top of one of the two
    // stacks, both in column 0.
    m->layoutReader = [column](TMahjong& board, const std::string&) {
        PutLayout(board, column);
    };
    for (int deal = 0; deal < 20; ++deal) {
        clock.Set(31 + 977 * deal);
        state.Clear();
        ASSERT_EQ(m->MakeBoard(), 1) << deal;
        ASSERT_EQ(m->numActiveTiles, 8);
        ASSERT_EQ(m->solution->numSteps, 8) << deal;
        for (int step = 0; step < 8; ++step) EXPECT_EQ(m->solution->history[static_cast<size_t>(step)].x, 0);
    }
}

}  // namespace
