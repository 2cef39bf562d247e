/*
 * Drives the board's selection and matching rules through selectTile and Manage on boards laid out
 * by the fixture's Draw. Each test then checks the board cells, the undo history, the score, the
 * shared State timers and the sounds the host recorded. A first click on a free tile selects it,
 * and a second click on a matching free tile writes both into the history and sends them flying.
 * LandFlights finishes those flights so that counts and completion can be read. Whether a pair
 * flies or vanishes at once depends on State's isMakingLevel flag.
 */
#include "board_fixture.h"

namespace {
// Faces: a = "a1" (index 0), b = "a1" of pass 2 (144), c = "b1" (1), d = "d1" (136).
const std::vector<int> Faces = {0, 144, 1, 136};
}  // namespace

TEST_F(BoardTest, BlockedTileClickChangesNothing)
{
    Draw({"a.c.b"}, Faces);
    // Tiles stand at x 0, 2 and 4 of one row, so the middle one has neighbours on both sides: the
    // click selects nothing and plays no sound.
    m->selectTile(2, 0, 0);
    EXPECT_EQ(m->IsATileSelected(), 0);
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(BoardTest, SelectingAndReselecting)
{
    Draw({"a.c...b"}, Faces);
    m->selectTile(0, 0, 0);
    EXPECT_EQ(m->selectedX, 0);
    // A free tile that does not match moves the selection.
    m->selectTile(2, 0, 0);
    EXPECT_EQ(m->selectedX, 2);
    // The selected tile again keeps it selected and clicks again.
    m->selectTile(2, 0, 0);
    EXPECT_EQ(m->selectedX, 2);
    // Each of the three clicks plays one sound, the reselect included; no pair was made, so the
    // history stays empty.
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"buttonclick2", "buttonclick2", "buttonclick2"}));
    EXPECT_EQ(m->numUndos, 0);
}

TEST_F(BoardTest, MatchInPlayFliesRecordsAndScores)
{
    Draw({"b.....a"}, Faces);  // selected tile at x 6, clicked at x 0
    // Starting from 100, the pair adds 50, so both history entries and the score read 150.
    m->score = 100;
    m->selectTile(6, 0, 0);
    m->selectTile(0, 0, 0);

    // History: selected tile first, with the score the pair brought.
    ASSERT_EQ(m->numUndos, 2);
    EXPECT_EQ(m->totalNumUndos, 2);
    const TUndo& first = m->undoHistory[0];
    const TUndo& second = m->undoHistory[1];
    EXPECT_EQ((std::vector<int>{first.x, first.y, first.d, first.tileType, first.score}),
              (std::vector<int>{6, 0, 0, 0, 150}));
    EXPECT_EQ((std::vector<int>{second.x, second.y, second.d, second.tileType, second.score}),
              (std::vector<int>{0, 0, 0, 144, 150}));

    EXPECT_EQ(m->score, 150);
    // The score sign runs for 1000 ms on the fixture's clock, and the next hint waits 15000 ms
    // after the match.
    EXPECT_EQ(state.scoreCounter, clock.Millisecs() + 1000);
    EXPECT_EQ(state.scoreMinus, 0);
    EXPECT_EQ(m->scoreSignX, 216);
    EXPECT_EQ(m->scoreSignY, 100);
    EXPECT_EQ(state.hintCounter, clock.Millisecs() + 15000);
    EXPECT_EQ(m->IsATileSelected(), 0);
    EXPECT_EQ(host.sounds.back(), "buttonclick3");

    // Both tiles fly; the one further left lands on the left place.
    const TCell& clicked = m->board[0][0][0];
    const TCell& selected = m->board[6][0][0];
    EXPECT_EQ(clicked.state, 1);
    EXPECT_EQ(selected.state, 1);
    EXPECT_EQ(clicked.tile, -1);
    EXPECT_EQ(clicked.tileInBezier, 144);
    EXPECT_EQ(clicked.bezier.dx, 450);
    EXPECT_EQ(selected.bezier.dx, 500);
    EXPECT_EQ(clicked.bezier.dy, 520);

    // The count drops only as the tiles land.
    EXPECT_EQ(m->numActiveTiles, 2);
    LandFlights();
    EXPECT_EQ(m->numActiveTiles, 0);
    // After landing, previous1 holds the clicked face (144) and previous2 the selected one (0).
    EXPECT_EQ(m->previous1, 144);
    EXPECT_EQ(m->previous2, 0);
    EXPECT_EQ(clicked.tileInBezier, -1);
    EXPECT_EQ(m->IsPuzzleComplete(), 1);
}

TEST_F(BoardTest, EqualColumnsSendTheSecondClickRight)
{
    Draw({"a", ".", "b"}, Faces);  // two tiles, rows 0 and 2 of column 0
    m->selectTile(0, 0, 0);
    m->selectTile(0, 2, 0);
    // With equal columns the tile clicked second goes to the right place, 500.
    EXPECT_EQ(m->board[0][2][0].bezier.dx, 500);
    EXPECT_EQ(m->board[0][0][0].bezier.dx, 450);
}

TEST_F(BoardTest, FlightsCountDownOneTileAtATime)
{
    Draw({"a.....b"}, Faces);
    // Start one flight far along its path so the tiles land on different ticks.
    m->selectTile(0, 0, 0);
    m->selectTile(6, 0, 0);
    // t is set after the pair has started; 0.9 puts that tile near its end so it lands ticks
    // before the other, and the 1000-tick cap keeps a stuck flight from hanging the test.
    m->board[0][0][0].bezier.t = 0.9f;
    bool sawOne = false;
    for (int i = 0; i < 1000 && m->AnyTileFlying(); ++i) {
        m->ManageNormal();
        sawOne |= m->numActiveTiles == 1;
    }
    EXPECT_TRUE(sawOne);
    EXPECT_EQ(m->numActiveTiles, 0);
}

TEST_F(BoardTest, MatchWhileMakingALevelIsSilentAndImmediate)
{
    Draw({"a.....b"}, Faces);
    // While a level is being made, the pair comes off at once with no flight, score, sound or hint
    // timer, yet both entries still go into the history.
    state.isMakingLevel = 1;
    m->selectTile(0, 0, 0);
    m->selectTile(6, 0, 0);
    EXPECT_EQ(m->numActiveTiles, 0);
    EXPECT_EQ(m->score, 0);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_EQ(m->board[0][0][0].state, 0);
    EXPECT_EQ(m->board[0][0][0].tile, -1);
    EXPECT_EQ(m->numUndos, 2);
    EXPECT_EQ(state.hintCounter, -1);
}

TEST_F(BoardTest, NonMatchingAndSameCellDoNotPair)
{
    Draw({"a.c...d"}, Faces);
    m->selectTile(0, 0, 0);
    // The faces do not match, so nothing is recorded and the second click simply moves the
    // selection.
    m->selectTile(6, 0, 0);  // "a1" and "d1"
    EXPECT_EQ(m->numUndos, 0);
    EXPECT_EQ(m->selectedX, 6);
}

TEST_F(BoardTest, AFullHistoryTakesNoMorePairs)
{
    Draw({"a.....b"}, Faces);
    // With the history already at MaxUndos the second click takes no pair: both tiles stay on the
    // board, unflown, and the score stays 0.
    m->numUndos = m->totalNumUndos = MaxUndos;
    m->selectTile(0, 0, 0);
    m->selectTile(6, 0, 0);
    EXPECT_EQ(m->numActiveTiles, 2);
    EXPECT_EQ(m->board[0][0][0].tile, 0);
    EXPECT_EQ(m->board[6][0][0].state, 0);
    EXPECT_EQ(m->score, 0);
}

TEST_F(BoardTest, ClickingThroughManageNormal)
{
    Draw({"a.....b"}, Faces);
    state.hasShownSolution = 1;
    auto click = [&](int x, int y, int d) {
        // The +5 offset puts the pointer inside the tile's picture, just past its screen origin.
        host.mouseX = TMahjong::GetScreenX(x, d) + 5;
        host.mouseY = TMahjong::GetScreenY(y, d) + 5;
        host.leftHit = true;
        m->Manage();
        host.leftHit = false;
    };
    click(0, 0, 0);
    EXPECT_EQ(m->selectedX, 0);
    // The first tile click ends the shown-solution state and asks the host to turn the solution
    // buttons off.
    EXPECT_EQ(state.hasShownSolution, 0);
    EXPECT_EQ(host.solutionButtonsOff, 1);

    // Control with the left button is the undo shortcut, not a click.
    host.control = true;
    click(6, 0, 0);
    EXPECT_EQ(m->selectedX, 0);
    host.control = false;

    // Disabled buttons block tile clicks.
    state.disableButtons = 1;
    click(6, 0, 0);
    EXPECT_EQ(m->numUndos, 0);
    state.disableButtons = 0;

    click(6, 0, 0);
    EXPECT_EQ(m->numUndos, 2);
    EXPECT_EQ(m->score, 50);
}

TEST_F(BoardTest, ClearPuzzleKeepsTheFileNameOnlyInPlay)
{
    Draw({"a.....b"}, Faces);
    m->filename = "boards/001.board";
    state.hasShownSolution = 1;
    state.hintCounter = 7;
    m->ClearPuzzle();
    EXPECT_EQ(m->filename, "boards/001.board");
    EXPECT_EQ(CountTiles(), 0);
    EXPECT_EQ(m->previous1, -1);
    EXPECT_EQ(state.hasShownSolution, 0);
    EXPECT_EQ(state.hintCounter, 0);
    // In the editor, clearing drops the file name as well.
    state.StartCustom();
    m->ClearPuzzle();
    EXPECT_EQ(m->filename, "");
}

TEST_F(BoardTest, ResetBoardBringsTheDealBack)
{
    Draw({"a.....b.c.d", "", "", "c.....d"}, Faces);
    // CopyBoard keeps the deal, so ResetBoard can put all six tiles back after a pair has been
    // played.
    m->CopyBoard();
    m->selectTile(0, 0, 0);
    m->selectTile(6, 0, 0);
    LandFlights();
    ASSERT_EQ(m->score, 50);
    m->ResetBoard();
    EXPECT_EQ(m->numActiveTiles, 6);
    EXPECT_EQ(CountTiles(), 6);
    EXPECT_EQ(m->board[0][0][0].tile, 0);
    EXPECT_EQ(m->score, 0);
    EXPECT_EQ(m->numUndos, 0);
    // Resetting restarts the build animation, with buttons disabled and every tile still waiting
    // to land.
    EXPECT_EQ(state.stateBuildingLevel, 1);
    EXPECT_EQ(state.disableButtons, 1);
    EXPECT_EQ(m->numBuildTilesNotReady, 6);
    EXPECT_EQ(host.endMenuHidden, 1);
}
