/*
 * Exercises Undo and Redo on three free pairs in one row, each matched by selecting both tiles and
 * landing their flights. The tests check the score penalty and the history counters numUndos and
 * totalNumUndos. They also check which cells get their faces back, the previous pair shown under
 * the board, and the right-click shortcut run through ManageNormal.
 */
#include "board_fixture.h"

namespace {
// Three pairs standing apart, all free: a/b "a1", c/d "b1", e/f "c1".
class UndoTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Draw({"a...b...c...d...e...f"}, {0, 144, 1, 145, 2, 146});
    }
    void Match(int x1, int x2)
    {
        m->selectTile(x1, 0, 0);
        m->selectTile(x2, 0, 0);
        // Landing the flights here lets the next Undo, Redo or click start from a settled board.
        LandFlights();
    }
    void MatchAll()
    {
        Match(0, 4);
        Match(8, 12);
        Match(16, 20);
    }
};
}  // namespace

TEST_F(UndoTest, PenaltyAndTheFirstPairRule)
{
    MatchAll();
    ASSERT_EQ(m->score, 150);
    ASSERT_EQ(m->numActiveTiles, 0);
    // From 150 each undo costs 60, going to 90 and then 30, and taking back the first pair zeroes
    // the score instead of going to -30.
    const int expected[] = {90, 30, 0};
    for (int score : expected) {
        m->Undo();
        EXPECT_EQ(m->score, score);
    }
    EXPECT_EQ(m->numActiveTiles, 6);
    EXPECT_EQ(CountTiles(), 6);
    EXPECT_EQ(m->board[20][0][0].tile, 146);
    EXPECT_EQ(m->numUndos, 0);
    // Undo winds numUndos back while totalNumUndos still counts the six entries that Redo can
    // replay.
    EXPECT_EQ(m->totalNumUndos, 6);
    // Nothing left to undo: no change, no penalty sign.
    state.scoreCounter = 0;
    m->Undo();
    EXPECT_EQ(state.scoreCounter, 0);
    EXPECT_EQ(m->numActiveTiles, 6);
}

TEST_F(UndoTest, TakingBackTheFirstPairCostsTheWholeScore)
{
    Match(0, 4);
    // 500 is set by hand to show that the first pair costs the whole score, not 60.
    m->score = 500;
    m->Undo();
    EXPECT_EQ(m->score, 0);
}

TEST_F(UndoTest, ScoreNeverGoesBelowZero)
{
    Match(0, 4);
    Match(8, 12);
    // 40 less the penalty would fall below zero, so the score is held at 0.
    m->score = 40;
    m->Undo();
    EXPECT_EQ(m->score, 0);
}

TEST_F(UndoTest, UndoShowsThePairBeforeAndThePenaltySign)
{
    Match(0, 4);
    Match(8, 12);
    m->selectTile(16, 0, 0);
    // Undo also drops the pending selection and the hint pair.
    m->Undo();
    EXPECT_EQ(m->IsATileSelected(), 0);
    EXPECT_EQ(m->previous1, 144);  // the second tile of the first pair
    EXPECT_EQ(m->previous2, 0);
    EXPECT_EQ(state.scoreMinus, 1);
    EXPECT_EQ(state.scoreCounter, clock.Millisecs() + 1000);
    EXPECT_EQ(m->scoreSignX, 482);
    EXPECT_EQ(m->scoreSignY, 520);
    EXPECT_EQ(state.hintCounter, clock.Millisecs() + 15000);
    EXPECT_EQ(m->identical1x, -1);
    m->Undo();
    EXPECT_EQ(m->previous1, -1);
    EXPECT_EQ(m->previous2, -1);
}

TEST_F(UndoTest, RedoRemovesAtOnceAndKeepsThePenalty)
{
    MatchAll();
    m->Undo();
    ASSERT_EQ(m->score, 90);
    m->selectTile(0, 0, 0);  // removed tile: nothing selected
    host.sounds.clear();
    // Redo takes the pair off at once and silently, does not repay the penalty, and restarts the
    // hint timer.
    m->Redo();
    EXPECT_EQ(m->score, 90);
    EXPECT_EQ(m->numActiveTiles, 0);
    EXPECT_EQ(m->board[16][0][0].tile, -1);
    EXPECT_EQ(m->board[20][0][0].tile, -1);
    EXPECT_FALSE(m->AnyTileFlying());
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_EQ(m->previous1, 146);
    EXPECT_EQ(m->previous2, 2);
    EXPECT_EQ(state.hintCounter, clock.Millisecs() + 15000);
}

TEST_F(UndoTest, RedoOrderAndItsEnd)
{
    MatchAll();
    m->Undo();
    m->Undo();
    m->Redo();
    EXPECT_EQ(m->board[8][0][0].tile, -1);
    EXPECT_EQ(m->board[16][0][0].tile, 2);
    m->Redo();
    EXPECT_EQ(m->board[16][0][0].tile, -1);
    EXPECT_EQ(m->numUndos, 6);
    m->Redo();
    EXPECT_EQ(m->numUndos, 6);
    EXPECT_EQ(m->numActiveTiles, 0);
}

TEST_F(UndoTest, ANewMoveDiscardsTheRedo)
{
    MatchAll();
    m->Undo();
    m->Undo();
    Match(8, 12);
    // A new pair after two undos cuts the history to four entries, so Redo has nothing to replay
    // and the third pair stays.
    EXPECT_EQ(m->totalNumUndos, 4);
    m->Redo();
    EXPECT_EQ(m->board[16][0][0].tile, 2);
    EXPECT_EQ(m->numActiveTiles, 2);
}

TEST_F(UndoTest, RightClickUndoesOnlyWhenNothingFlies)
{
    Match(0, 4);
    Match(8, 12);
    m->selectTile(16, 0, 0);
    m->selectTile(20, 0, 0);  // still flying
    host.rightHit = true;
    m->ManageNormal();
    // A right click while a pair is flying is ignored, so the history stays at six.
    EXPECT_EQ(m->numUndos, 6);
    LandFlights();
    host.rightHit = true;
    state.disableButtons = 1;  // the shortcut ignores disabled buttons
    m->ManageNormal();
    EXPECT_EQ(m->numUndos, 4);
    EXPECT_EQ(m->score, 90);
}
