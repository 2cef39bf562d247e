#include "board_fixture.h"

TEST_F(BoardTest, LowestFreeDepth)
{
    Put(5, 3, 0, 1);
    struct Case {
        int x, y, expected;
    } cases[] = {{5, 3, 1}, {4, 2, 1}, {6, 4, 1}, {6, 2, 1}, {7, 3, 0}, {3, 3, 0}, {5, 5, 0}, {20, 10, 0}};
    for (const Case& c : cases) EXPECT_EQ(m->GetLowestFreeDepth(c.x, c.y), c.expected) << c.x << "," << c.y;
    Put(5, 3, 8, 1);
    EXPECT_EQ(m->GetLowestFreeDepth(6, 3), -1);
    // Neighbours outside the grid are not looked at.
    Put(0, 0, 0, 1);
    EXPECT_EQ(m->GetLowestFreeDepth(0, 0), 1);
    Put(34, 14, 0, 1);
    EXPECT_EQ(m->GetLowestFreeDepth(35, 15), 1);
}

TEST_F(BoardTest, SavingChecks)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int expected;
    } cases[] = {
        {"empty", {}, -1},
        {"two stacked on one anchor", {"#", "", "#"}, -3},
        {"two side by side", {"#.#"}, 0},
        {"three", {"#.#.#"}, -2},
        {"two only in column 35", {"...................................#", ".", "...................................#"}, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->ClearPuzzle();
        m->numActiveTiles = 0;
        Draw(c.rows);
        EXPECT_EQ(m->CheckIfValidBoardTemplate(), c.expected);
    }
}

TEST_F(BoardTest, EditorStrokesPaintOnTheLockedLayer)
{
    state.StartCustom();
    m->currentCustomDepth = -1;
    m->numActiveTiles = 0;
    auto tick = [&](int cx, int cy) {
        host.mouseX = 200 + 16 * cx + 8;
        host.mouseY = 100 + 24 * cy + 12;
        m->Manage();
    };
    host.leftDown = true;
    tick(5, 3);
    EXPECT_EQ(m->currentCustomDepth, 0);
    EXPECT_EQ(m->numActiveTiles, 0);  // the first tick only locks the layer
    tick(5, 3);
    EXPECT_EQ(m->board[5][3][0].tile, 1);
    EXPECT_EQ(m->board[5][3][0].x, 280);
    EXPECT_EQ(m->numActiveTiles, 1);
    // Sweeping along the row: the next cell is on layer 1, two cells on layer 0 again.
    tick(6, 3);
    EXPECT_EQ(m->board[6][3][1].tile, -1);
    tick(7, 3);
    EXPECT_EQ(m->board[7][3][0].tile, 1);
    EXPECT_EQ(m->numActiveTiles, 2);
    // A new press over a neighbour locks layer 1 and stacks there.
    host.leftDown = false;
    tick(6, 3);
    EXPECT_EQ(m->currentCustomDepth, -1);
    host.leftDown = true;
    tick(6, 3);
    tick(6, 3);
    EXPECT_EQ(m->board[6][3][1].tile, 1);
    EXPECT_EQ(m->numActiveTiles, 3);
    // Column 35 places at 34.
    host.leftDown = false;
    tick(35, 10);
    host.leftDown = true;
    tick(35, 10);
    tick(35, 10);
    EXPECT_EQ(m->board[34][10][0].tile, 1);
    // Removing the tile under a stacked one leaves the upper tile.
    host.leftDown = false;
    host.rightHit = true;
    host.mouseX = TMahjong::GetScreenX(5, 0) + 2;
    host.mouseY = TMahjong::GetScreenY(3, 0) + 2;
    m->Manage();
    host.rightHit = false;
    EXPECT_EQ(m->board[5][3][0].tile, -1);
    EXPECT_EQ(m->board[6][3][1].tile, 1);
    EXPECT_EQ(m->numActiveTiles, 3);
}

TEST_F(BoardTest, ATapNeverSeenHeldPlacesOneTile)
{
    state.StartCustom();
    m->currentCustomDepth = -1;
    m->numActiveTiles = 0;
    host.mouseX = 200 + 16 * 5 + 8;
    host.mouseY = 100 + 24 * 3 + 12;
    // Pressed and let go between two ticks: the press is read, the button
    // is never seen down. The press may be read over several ticks of one
    // frame; it still places one tile, not a stack.
    host.leftHit = true;
    m->Manage();
    m->Manage();
    host.leftHit = false;
    m->Manage();
    EXPECT_EQ(m->board[5][3][0].tile, 1);
    EXPECT_EQ(m->board[5][3][1].tile, -1);
    EXPECT_EQ(m->numActiveTiles, 1);
    EXPECT_EQ(m->currentCustomDepth, -1);
    // A second tap on the same cell stacks one tile on it.
    host.leftHit = true;
    m->Manage();
    host.leftHit = false;
    m->Manage();
    EXPECT_EQ(m->board[5][3][1].tile, 1);
    EXPECT_EQ(m->numActiveTiles, 2);
    // With Control held a tap removes instead.
    host.control = true;
    host.leftHit = true;
    host.mouseX = TMahjong::GetScreenX(5, 1) + 2;
    host.mouseY = TMahjong::GetScreenY(3, 1) + 2;
    m->Manage();
    EXPECT_EQ(m->board[5][3][1].tile, -1);
    EXPECT_EQ(m->numActiveTiles, 1);
}

TEST_F(BoardTest, TheEditorHoldsAtMost288Tiles)
{
    state.StartCustom();
    m->numActiveTiles = 288;
    m->currentCustomDepth = 0;
    host.leftDown = true;
    host.mouseX = 300;
    host.mouseY = 300;
    m->Manage();
    EXPECT_EQ(m->numActiveTiles, 288);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Editor Error No More"}));
}
