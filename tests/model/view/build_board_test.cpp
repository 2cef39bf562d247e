/*
 * These tests check the falling build of a board. InitBuildBoard gives each placed tile a resting
 * destination and a start above it, StartBuildingLevel begins the build, and each Manage tick
 * moves the tiles down until the last one lands and the build ends. They use BoardTest's m, state,
 * host and clock, with Put placing a tile value at a cell and layer.
 */
#include "model/board_fixture.h"

TEST_F(BoardTest, FallingTilesStartHigherToTheRightAndUp)
{
    Put(3, 2, 1, 5);
    Put(0, 0, 0, 5);
    m->InitBuildBoard();
    EXPECT_EQ(m->numBuildTilesNotReady, 2);
    const TBuildBoard& fall = m->buildBoard[3][2][1];
    // Cell (3, 2) on layer 0 rests at 200 + 3 * 16 = 248 and 100 + 2 * 24 = 148; layer 1 shifts it
    // 6 right and 6 up, giving 254 and 142.
    EXPECT_EQ(fall.destx, 254);
    EXPECT_EQ(fall.desty, 142);
    EXPECT_FLOAT_EQ(fall.x, 254);
    // This tile starts 565 above its rest, at -423, while (0, 0, 0), resting at y 100, starts 500
    // above it, at -400.
    EXPECT_FLOAT_EQ(fall.y, 142 - 500 - 20 - 45);
    EXPECT_FLOAT_EQ(fall.speedy, 0.1f);
    EXPECT_FLOAT_EQ(m->buildBoard[0][0][0].y, -400);

    state.StartBuildingLevel();
    m->Manage();
    // One tick first moves the tile by the old speed of 0.1, then raises the speed to 0.109.
    EXPECT_FLOAT_EQ(fall.y, 142 - 565 + 0.1f);
    EXPECT_FLOAT_EQ(fall.speedy, 0.109f);
}

TEST_F(BoardTest, TheBuildEndsWhenTheLastTileLands)
{
    // Six tiles stand on row 3 at x 0, 4, ..., 20, and one more lies on layer 1 at x 8.
    for (int x = 0; x <= 20; x += 4) Put(x, 3, 0, 7);
    Put(8, 3, 1, 7);
    m->InitBuildBoard();
    state.StartBuildingLevel();
    m->ShowHelpMessage = 0;
    // Both fields are set to values the end of the build must overwrite: identical1x goes back to
    // -1 and ShowHelpMessage to 1.
    m->identical1x = 5;
    int ticks = 0;
    // The 10000-tick cap stops a build that never ends from hanging the test.
    while (state.stateBuildingLevel != 0 && ticks < 10000) {
        m->Manage();
        ++ticks;
        if (state.stateBuildingLevel != 0) {
            // While building no tile under the pointer is looked up.
            EXPECT_EQ(m->movx, -1);
        }
    }
    ASSERT_EQ(state.stateBuildingLevel, 0);
    EXPECT_EQ(m->numBuildTilesNotReady, 0);
    for (int x = 0; x <= 20; x += 4) {
        // desty -1 marks a landed tile, and y must sit exactly on the resting row.
        EXPECT_EQ(m->buildBoard[x][3][0].desty, -1);
        EXPECT_FLOAT_EQ(m->buildBoard[x][3][0].y, TMahjong::GetScreenY(3, 0));
    }
    EXPECT_EQ(state.disableButtons, 0);
    // The hint timer restarts 15000 after the clock at landing.
    EXPECT_EQ(state.hintCounter, clock.Millisecs() + 15000);
    EXPECT_EQ(m->identical1x, -1);
    EXPECT_EQ(m->ShowHelpMessage, 1);
}

TEST_F(BoardTest, NoHelpLineWithHintsOff)
{
    Put(0, 0, 0, 7);
    // With the hint option off, the end of the build must not turn the help line on.
    host.hintOption = false;
    m->InitBuildBoard();
    state.StartBuildingLevel();
    for (int i = 0; i < 10000 && state.stateBuildingLevel != 0; ++i) m->Manage();
    EXPECT_EQ(state.stateBuildingLevel, 0);
    EXPECT_EQ(m->ShowHelpMessage, 0);
}
