/*
 * Checks which tiles count as free by placing a tile and its neighbours at offsets and asking
 * CanTileBeMoved, through a table of parameterised cases. Further tests cover empty or out-of-grid
 * cells, the flag that skips the side check, face matching across passes, GetTopTile's limits and
 * the screen position formula. Every tile is put through the fixture's Put with value 1, so only
 * positions matter in the free-tile cases.
 */
#include "board_fixture.h"

namespace {
// Offsets in columns, rows and layers, added to the asked tile's anchor before Put is called.
struct Neighbour {
    int dx, dy, dd;
};
struct FreeCase {
    const char* what;
    int x, y, d;                        // the tile asked about
    std::vector<Neighbour> neighbours;  // other tiles, relative to it
    int expected;
};
}  // namespace

// Adds gtest parameters to the BoardTest fixture, so each FreeCase runs on a fresh board with its
// own m.
class FreeTileTest : public BoardTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeTileTest, FreeTileRule)
{
    const FreeCase& c = GetParam();
    Put(c.x, c.y, c.d, 1);
    for (const Neighbour& n : c.neighbours) Put(c.x + n.dx, c.y + n.dy, c.d + n.dd, 1);
    // The last argument 0 keeps the side check on; IgnoringSidesStillChecksCover shows that 1
    // skips it while cover still counts.
    EXPECT_EQ(m->CanTileBeMoved(c.x, c.y, c.d, 0), c.expected);
}

// A side neighbour blocks when it is two columns away and at most one row off: at (10,5), tiles at
// (8,6) and (12,4) block, but (8,7) and (12,3) do not. A cover needs a tile one layer up within
// one column and one row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeTileTest,
    ::testing::Values(
        FreeCase{"alone", 10, 5, 0, {}, 1},
        FreeCase{"left only", 10, 5, 0, {{-2, 0, 0}}, 1},
        FreeCase{"right only", 10, 5, 0, {{2, 0, 0}}, 1},
        FreeCase{"both sides", 10, 5, 0, {{-2, 0, 0}, {2, 0, 0}}, 0},
        FreeCase{"both sides offset by half a tile", 10, 5, 0, {{-2, 1, 0}, {2, -1, 0}}, 0},
        FreeCase{"left offset above, right offset below", 10, 5, 0, {{-2, -1, 0}, {2, 1, 0}}, 0},
        FreeCase{"sides two rows off do not block", 10, 5, 0, {{-2, 2, 0}, {2, -2, 0}}, 1},
        FreeCase{"sides three columns off do not block", 10, 5, 0, {{-3, 0, 0}, {3, 0, 0}}, 1},
        FreeCase{"x 1 has no left neighbour", 1, 5, 0, {{-1, 0, 0}, {2, 0, 0}}, 1},
        FreeCase{"x 2 has one", 2, 5, 0, {{-2, 0, 0}, {2, 0, 0}}, 0},
        FreeCase{"x 33 has no right neighbour", 33, 5, 0, {{-2, 0, 0}, {2, 0, 0}}, 1},
        FreeCase{"x 34 has no right neighbour", 34, 5, 0, {{-2, 0, 0}, {1, 0, 0}}, 1},
        FreeCase{"x 32 has one", 32, 5, 0, {{-2, 0, 0}, {2, 0, 0}}, 0},
        FreeCase{"row 0 sides", 10, 0, 0, {{-2, 1, 0}, {2, 0, 0}}, 0},
        FreeCase{"row 15 sides", 10, 15, 0, {{-2, -1, 0}, {2, 0, 0}}, 0},
        FreeCase{"covered straight", 10, 5, 0, {{0, 0, 1}}, 0},
        FreeCase{"covered down right", 10, 5, 0, {{1, 1, 1}}, 0},
        FreeCase{"covered up left", 10, 5, 0, {{-1, -1, 1}}, 0},
        FreeCase{"covered right", 10, 5, 0, {{1, 0, 1}}, 0},
        FreeCase{"two cells off above is no cover", 10, 5, 0, {{2, 0, 1}}, 1},
        FreeCase{"two layers above is no cover", 10, 5, 0, {{0, 0, 2}}, 1},
        FreeCase{"layer 8 is never covered", 10, 5, 8, {}, 1},
        FreeCase{"x 0 covered from x 1", 0, 5, 0, {{1, 0, 1}}, 0},
        FreeCase{"x 34 ignores x 35 above", 34, 5, 0, {{1, 0, 1}}, 1},
        FreeCase{"x 33 covered from x 34", 33, 5, 0, {{1, 1, 1}}, 0},
        FreeCase{"row 15 covered from row 14", 10, 15, 0, {{0, -1, 1}}, 0},
        FreeCase{"row 0 covered from row 1", 10, 0, 0, {{-1, 1, 1}}, 0}),
    [](const auto& info) {
        // gtest test names allow only letters, digits and underscores, so "x 1 has no left
        // neighbour" becomes "x_1_has_no_left_neighbour".
        std::string name = info.param.what;
        // isalnum gets an unsigned char, because passing a negative char value is undefined.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(BoardTest, NoTileOrOutsideTheGridIsNeverFree)
{
    Put(5, 5, 0, 1);
    EXPECT_EQ(m->CanTileBeMoved(6, 5, 0, 0), 0);  // a covered cell of the block, not an anchor
    // Each coordinate is tried one step below zero and one step past the largest index that the
    // other tests use (35, 15, 8).
    EXPECT_EQ(m->CanTileBeMoved(-1, 5, 0, 0), 0);
    EXPECT_EQ(m->CanTileBeMoved(5, -1, 0, 0), 0);
    EXPECT_EQ(m->CanTileBeMoved(5, 5, -1, 0), 0);
    EXPECT_EQ(m->CanTileBeMoved(36, 5, 0, 0), 0);
    EXPECT_EQ(m->CanTileBeMoved(5, 16, 0, 0), 0);
    EXPECT_EQ(m->CanTileBeMoved(5, 5, 9, 0), 0);
}

TEST_F(BoardTest, IgnoringSidesStillChecksCover)
{
    // The middle tile at column 2 has tiles two columns away on both sides and nothing above it.
    Draw({"#.#.#"});
    EXPECT_EQ(m->CanTileBeMoved(2, 0, 0, 0), 0);
    EXPECT_EQ(m->CanTileBeMoved(2, 0, 0, 1), 1);
    // A tile straight above column 2 covers it, so it is not free even with the side check
    // skipped.
    Put(2, 0, 1, 1);
    EXPECT_EQ(m->CanTileBeMoved(2, 0, 0, 1), 0);
}

TEST_F(BoardTest, MatchingByFaceAcrossPasses)
{
    // Tile values 144 apart, or 34 apart within a pass, share a face, as the inline names show.
    // Any -1 never matches, not even two of them.
    struct Case {
        int a, b, expected;
    } cases[] = {
        {136, 136 + 144, 1},  // "d1" with "d1" of the other pass
        {136, 137, 0},        // "d1" and "d2"
        {136, 140, 0},        // "d1" and "d6": groups 4 and 5 do not mix
        {12, 12 + 144, 1},    // "a5" of pass 1 and pass 2
        {12, 12 + 34, 1},     // "a5" of the second round of a pass
        {12, 13, 0},          // "a5" and "b5"
        {30, 30 + 34, 1},     // "wn" twice
        {30, 31, 0},          // "wn" and "we"
        {1, 1, 1},            // layout markers all match
        {-1, 5, 0},
        {5, -1, 0},
        {-1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(m->areTilesIdentical(c.a, c.b), c.expected);
    }
}

// GetTopTile returns the highest layer that holds a tile at that anchor, or -1.
TEST_F(BoardTest, TopTileSkipsColumn35AndRow15)
{
    Put(35, 3, 0, 1);
    Put(4, 15, 0, 1);
    Put(4, 3, 0, 1);
    Put(4, 3, 2, 1);
    EXPECT_EQ(m->GetTopTile(35, 3), -1);
    EXPECT_EQ(m->GetTopTile(4, 15), -1);
    // The top is layer 2 even though layer 1 at this anchor is empty.
    EXPECT_EQ(m->GetTopTile(4, 3), 2);
    // (5,3) lies under the tile anchored at (4,3) but is no anchor itself, so it has no top tile.
    EXPECT_EQ(m->GetTopTile(5, 3), -1);
    EXPECT_EQ(m->GetTopTile(-1, 3), -1);
}

TEST_F(BoardTest, ScreenPositions)
{
    // X is 200 plus 16 per column and Y is 100 plus 24 per row, and each layer shifts the tile 6
    // right and 6 up: column 34 on layer 8 gives 200 + 544 + 48 = 792, and row 14 gives 100 + 336
    // - 48 = 388.
    EXPECT_EQ(TMahjong::GetScreenX(0, 0), 200);
    EXPECT_EQ(TMahjong::GetScreenY(0, 0), 100);
    EXPECT_EQ(TMahjong::GetScreenX(34, 8), 792);
    EXPECT_EQ(TMahjong::GetScreenY(14, 8), 388);
}
