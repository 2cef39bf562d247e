#include "board_fixture.h"
#include "solution_replay.h"

namespace {
// A dealt board of three pairs with a hand-written solution: the pairs in
// the order (4, 0), (8, 12), (16, 20) of row 0.
class SolutionTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Draw({"a...b...c...d...e...f"}, {0, 144, 1, 145, 2, 146});
        m->CopyBoard();
        m->solution->StoreBoard();
        const int order[] = {4, 0, 8, 12, 16, 20};
        for (int i = 0; i < 6; ++i) m->solution->history[i] = TUndo{order[i], 0, 0, 1, 0};
        m->solution->numSteps = 6;
    }
    // The automatic playback, tick by tick, until it stops and every tile has landed.
    void PlayAll()
    {
        state.StartSolution();
        m->solution->InitShowSolution();
        for (int i = 0; i < 2000 && (state.stateShowSolution != 0 || m->AnyTileFlying()); ++i) {
            clock.Advance(5);
            m->ManageNormal();
        }
        ASSERT_EQ(state.stateShowSolution, 0);
        ASSERT_FALSE(m->AnyTileFlying());
    }
};
}  // namespace

TEST_F(SolutionTest, ForwardStartsOnePairAndSendsTheLeftTileLeft)
{
    m->solution->Forward();
    EXPECT_EQ(m->solution->currentStep, 2);
    const TCell& first = m->board[4][0][0];  // first entry, further right
    const TCell& second = m->board[0][0][0];
    EXPECT_EQ(first.state, 1);
    EXPECT_EQ(first.tile, -1);
    EXPECT_EQ(first.tileInBezier, 144);
    EXPECT_EQ(first.bezier.dx, 500);
    EXPECT_EQ(second.bezier.dx, 450);
    EXPECT_EQ(second.bezier.dy, 520);
    m->solution->Forward();
    EXPECT_EQ(m->board[8][0][0].bezier.dx, 450);  // first entry further left
    EXPECT_EQ(m->board[12][0][0].bezier.dx, 500);
}

TEST_F(SolutionTest, FullPlaybackStopsAtOneAndIsNotCleared)
{
    m->score = 80;
    PlayAll();
    EXPECT_EQ(m->solution->currentStep, 6);
    EXPECT_EQ(CountTiles(), 0);
    EXPECT_EQ(m->numActiveTiles, 1);
    EXPECT_EQ(m->IsPuzzleComplete(), 0);
    EXPECT_EQ(state.hasShownSolution, 1);
    EXPECT_EQ(state.disableButtons, 0);
    EXPECT_EQ(m->score, 80);  // playback scores nothing
    EXPECT_TRUE(host.sounds.empty());
    // At the end forward does nothing.
    m->solution->Forward();
    EXPECT_EQ(m->solution->currentStep, 6);
    EXPECT_FALSE(m->AnyTileFlying());

    m->solution->Backward();
    EXPECT_EQ(m->solution->currentStep, 4);
    EXPECT_EQ(m->numActiveTiles, 2);
    EXPECT_EQ(m->board[16][0][0].tile, 2);
    EXPECT_EQ(m->board[20][0][0].tile, 146);
    EXPECT_EQ(m->previous1, 145);  // the pair before: entry 3 then entry 2
    EXPECT_EQ(m->previous2, 1);
    m->solution->Backward();
    EXPECT_EQ(m->numActiveTiles, 4);
    m->solution->Backward();
    EXPECT_EQ(m->numActiveTiles, 6);
    EXPECT_EQ(m->previous1, -1);
    EXPECT_EQ(m->previous2, -1);
    // At the start backward does nothing.
    m->solution->Backward();
    EXPECT_EQ(m->solution->currentStep, 0);
    EXPECT_EQ(m->numActiveTiles, 6);
}

TEST_F(SolutionTest, AutomaticStepsComeEvery50Milliseconds)
{
    state.StartSolution();
    m->solution->InitShowSolution();
    m->ManageNormal();
    EXPECT_EQ(m->solution->currentStep, 2);  // the first step at once
    clock.Advance(50);
    m->ManageNormal();
    EXPECT_EQ(m->solution->currentStep, 2);
    clock.Advance(1);
    m->ManageNormal();
    EXPECT_EQ(m->solution->currentStep, 4);
}

TEST_F(SolutionTest, ShowingRestoresTheDealAndClearsTheHistory)
{
    m->selectTile(16, 0, 0);
    m->selectTile(20, 0, 0);
    LandFlights();
    m->selectTile(8, 0, 0);
    ASSERT_EQ(m->numActiveTiles, 4);
    m->solution->InitShowSolution();
    EXPECT_EQ(m->numActiveTiles, 6);
    EXPECT_EQ(m->board[20][0][0].tile, 146);
    EXPECT_EQ(m->numUndos, 0);
    EXPECT_EQ(m->totalNumUndos, 0);
    EXPECT_EQ(m->IsATileSelected(), 0);
    EXPECT_EQ(m->previous1, -1);
    // Nothing to undo or redo while stepping.
    m->Undo();
    m->Redo();
    EXPECT_EQ(m->numActiveTiles, 6);
}

TEST_F(SolutionTest, PlayingOnAfterBackwardCountsAsCleared)
{
    PlayAll();
    m->solution->Backward();
    m->solution->Backward();
    m->solution->ClearUndos();
    m->score = 0;
    // The first click returns to play; the player clears the rest.
    auto click = [&](int x) {
        host.mouseX = TMahjong::GetScreenX(x, 0) + 3;
        host.mouseY = TMahjong::GetScreenY(0, 0) + 3;
        host.leftHit = true;
        m->Manage();
        host.leftHit = false;
    };
    click(8);
    EXPECT_EQ(state.hasShownSolution, 0);
    click(12);
    LandFlights();
    click(16);
    click(20);
    LandFlights();
    EXPECT_EQ(m->numActiveTiles, 0);
    EXPECT_EQ(m->IsPuzzleComplete(), 1);
    EXPECT_EQ(m->score, 100);
}

TEST_F(SolutionTest, ReplayHelperCatchesABrokenSolution)
{
    // Entries that name a blocked tile are refused by the replay.
    Put(2, 0, 0, 3);
    Put(1, 2, 0, 3);
    m->solution->history[0] = TUndo{2, 0, 0, 1, 0};
    m->solution->history[1] = TUndo{1, 2, 0, 1, 0};
    m->solution->numSteps = 8;
    EXPECT_NE(ReplaySolution(*m, state), "");
}

TEST_F(SolutionTest, ClicksOnTilesAreIgnoredWhileTheSolutionPlays)
{
    state.StartSolution();
    m->solution->InitShowSolution();
    host.mouseX = TMahjong::GetScreenX(16, 0) + 4;
    host.mouseY = TMahjong::GetScreenY(0, 0) + 4;
    host.leftHit = true;
    m->Manage();
    EXPECT_EQ(m->IsATileSelected(), 0);
    EXPECT_EQ(state.hasShownSolution, 1);
    EXPECT_EQ(host.solutionButtonsOff, 0);
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(SolutionTest, TheSolutionAppliesToPositionsAlongItOnly)
{
    const struct {
        const char* what;
        std::vector<int> removed;  // columns of row 0 taken off
        bool applies;
    } cases[] = {
        {"the deal", {}, true},
        {"its first pair taken", {0, 4}, true},
        {"its first two pairs taken", {0, 4, 8, 12}, true},
        {"its second pair taken first", {8, 12}, false},
        {"one tile of a pair taken", {4}, false},
    };
    for (const auto& c : cases) {
        m->RestoreBoardCopy();
        for (const int x : c.removed) m->board[x][0][0].tile = -1;
        EXPECT_EQ(m->solution->Applies(), c.applies) << c.what;
    }
}

TEST_F(SolutionTest, APlannedSolutionPlaysFromThePositionItWasPlannedFrom)
{
    // The player's own pair, then the way on from there.
    m->board[8][0][0].tile = m->board[12][0][0].tile = -1;
    m->numActiveTiles = 4;
    m->solution->PlanFrom({{{16, 0, 0}, {20, 0, 0}}, {{0, 0, 0}, {4, 0, 0}}});
    EXPECT_EQ(m->solution->numSteps, 4);
    PlayAll();
    EXPECT_EQ(CountTiles(), 0);
    EXPECT_EQ(m->numActiveTiles, 1) << "a shown solution is no win";
    // Back to its start: the position it was planned from, counted as such.
    m->solution->InitShowSolution();
    EXPECT_EQ(CountTiles(), 4);
    EXPECT_EQ(m->numActiveTiles, 4);
    EXPECT_EQ(m->board[8][0][0].tile, -1);
    EXPECT_EQ(m->board[16][0][0].tile, 2);
}
