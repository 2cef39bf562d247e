/*
 * These tests check how a screen point maps to board cells. FindTileAt gives the anchor cell and
 * layer of the topmost tile drawn under the point, or -1s. MouseOverXCell and MouseOverYCell give
 * the editor cell, with 16 x 24 pixel cells starting at (200, 100), and Manage clamps that cell
 * into mxc and myc.
 */
#include "model/board_fixture.h"

TEST_F(BoardTest, PickingTheTileUnderThePointer)
{
    // A tile at (1, 0, 0) covers cells 1 to 2 across and 0 to 1 down, so (216, 124), which is cell
    // (1, 1), still picks it. Column 35's last pixel is 200 + 36 * 16 - 1 = 775.
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> tiles;
        int mx, my;
        std::array<int, 3> expected;
    } cases[] = {
        {"lower right cell of a block", {{1, 0, 0}}, 216, 124, {1, 0, 0}},
        {"layer shift", {{0, 0, 1}}, 210, 100, {0, 0, 1}},
        {"top layer wins", {{4, 4, 0}, {4, 4, 1}}, 280, 205, {4, 4, 1}},
        {"nothing there", {{4, 4, 0}}, 500, 400, {-1, -1, -1}},
        {"strip above row 0 reads as row 0", {{0, 0, 0}}, 210, 80, {0, 0, 0}},
        {"above the strip", {{0, 0, 0}}, 210, 76, {-1, -1, -1}},
        {"last pixel column of column 35", {{34, 0, 0}}, 775, 110, {34, 0, 0}},
        {"column 36 is outside", {{34, 0, 0}}, 776, 110, {-1, -1, -1}},
        {"outside everything", {{0, 0, 0}}, 100, 50, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->ClearPuzzle();
        for (const auto& t : c.tiles) Put(t[0], t[1], t[2], 1);
        // The outputs start at 9, so a miss must write -1 rather than leave them alone.
        int x = 9, y = 9, d = 9;
        m->FindTileAt(c.mx, c.my, x, y, d);
        EXPECT_EQ((std::array<int, 3>{x, y, d}), c.expected);
    }
}

TEST_F(BoardTest, ANegativePointerChangesNothing)
{
    Put(0, 0, 0, 1);
    int x = 3, y = 4, d = 5;
    // A negative pointer leaves the outputs untouched, unlike a miss, which writes -1s.
    m->FindTileAt(-1, 110, x, y, d);
    EXPECT_EQ((std::array<int, 3>{x, y, d}), (std::array<int, 3>{3, 4, 5}));
}

TEST_F(BoardTest, EditorCellsAndTheirLastColumnAndRow)
{
    // (775, 483) is the last pixel of cell (35, 15), and 776 and 484 are one past it. The first
    // column at 200 and the first row at 100 read as outside, while (201, 101) is cell (0, 0).
    struct Case {
        int mx, my, cx, cy;
    } cases[] = {
        {201, 101, 0, 0}, {775, 483, 35, 15}, {776, 300, -1, -1}, {200, 300, -1, -1},
        {400, 100, -1, -1}, {400, 484, -1, -1}, {216, 124, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMahjong::MouseOverXCell(c.mx, c.my), c.cx) << c.mx << "," << c.my;
        EXPECT_EQ(TMahjong::MouseOverYCell(c.mx, c.my), c.cy) << c.mx << "," << c.my;
    }
    // Manage clamps the last cell (35, 15) back to (34, 14), so a tile two cells wide and high
    // still fits on the board.
    host.mouseX = 775;
    host.mouseY = 483;
    m->Manage();
    EXPECT_EQ(m->mxc, 34);
    EXPECT_EQ(m->myc, 14);
}
