// The game screen's controls while a board is played: time, pause, the
// backgrounds, the menus and their conditions.
#include <filesystem>

#include "effects/cross_fade.h"
#include "files/game_options.h"
#include "game_screen_fixture.h"
#include "platform/graphics.h"
#include "resources/font_label.h"
#include "resources/game_image.h"
#include "resources/image_bank.h"
#include "ui/dialog_buttons.h"

namespace {

// Raw key codes handed to world.Key. The game screen treats the first as Escape and the second as
// the pause letter, which toggles: the same key pauses and resumes below.
constexpr int kKeyEscape = 27;
constexpr int kKeyP = 80;

using PlayTest = GameScreenTest;

// The cases show how FormatPlayTime works. Milliseconds are cut down to whole seconds, so 999
// shows 00:00. 125000 ms is 125 s, which is 2 min 5 s, or "02:05". Minutes wrap at 100: 6000000 ms
// is 100 minutes and shows 00:00, and 6125000 shows 02:05.
TEST(PlayTimeFormat, ReadsMinutesAndSecondsAndWrapsPast99Minutes)
{
    const struct {
        int32_t ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {999, "00:00"},          {1000, "00:01"},         {59999, "00:59"},
        {60000, "01:00"},      {125000, "02:05"},       {5999999, "99:59"},      {6000000, "00:00"},
        {6125000, "02:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPlayTime(c.ms), c.text) << c.ms;
}

// Each of the three causes pauses the clock for a minute of world time. Afterwards the elapsed
// play time may have moved only by the few ticks spent pausing and resuming. Once play goes on,
// the clock must run again.
TEST_F(PlayTest, TheTimeShownLeavesOutPausesAndFocusLossAndAHintIsLookedForAtOnce)
{
    Play(BuiltInBoard("002"));
    // Past the first seconds of the run, in which the logic runs even while paused.
    world.Wait(5000);
    enum class Cause { Button, Key, Focus };
    for (const Cause cause : {Cause::Button, Cause::Key, Cause::Focus}) {
        SCOPED_TRACE(static_cast<int>(cause));
        world.Wait(2000);
        const int32_t before = PlayTimeElapsed();
        switch (cause) {
        case Cause::Button: ClickButton(*Screen().MainMenu, "pause"); break;
        case Cause::Key: world.Key(kKeyP); break;
        case Cause::Focus: world.headless.system.LoseFocus(); break;
        }
        world.Ticks(2);
        // Losing focus may set Suspended rather than Paused, so either flag counts as stopped.
        ASSERT_TRUE(Game->Paused != 0 || Game->Suspended != 0);
        world.Wait(60000, 100);
        EXPECT_LT(PlayTimeElapsed() - before, 200) << "the clock stood still while paused";
        switch (cause) {
        case Cause::Button:
        case Cause::Key: world.Key(kKeyP); break;
        case Cause::Focus: world.headless.system.GainFocus(); break;
        }
        world.Ticks(2);
        ASSERT_FALSE(Game->Paused != 0 || Game->Suspended != 0);
        // Up to 300 ms are allowed for the ticks spent around the pause itself, before the second
        // of play below.
        EXPECT_LT(PlayTimeElapsed() - before, 300);
        // hintCounter set to the current board time, within 20, means the hint search restarts on
        // resume instead of waiting out a delay.
        EXPECT_LE(BoardNow() - State->hintCounter, 20) << "a hint is looked for at once";
        world.Wait(1000);
        EXPECT_GE(PlayTimeElapsed() - before, 1000);
    }
}

// The images cycle 1, 2, 3, 4, 1. Each change starts a two-second CrossFade from the old image to
// the next one.
TEST_F(PlayTest, TheBackgroundsCrossFadeInTurnEveryTwoAndAHalfMinutes)
{
    Play(BuiltInBoard("001"));
    int shown = Screen().LastImage;
    for (int change = 0; change < 5; ++change) {
        // The clock of the changes starts when the screen shows, before the
        // board has landed; measure from the last change.
        world.Wait(Screen().LastFade + 150000 - 1000 - BoardNow(), 1000);
        EXPECT_FALSE(Screen().CrossFade);
        EXPECT_EQ(Screen().LastImage, shown);
        world.Wait(1200, 5);
        // Wraps after image 4: 4 % 4 + 1 gives 1, and 2 % 4 + 1 gives 3.
        const int next = shown % 4 + 1;
        EXPECT_EQ(Screen().LastImage, next);
        ASSERT_TRUE(Screen().CrossFade);
        EXPECT_EQ(Screen().CrossFade->Image1, ImageBank1->Find("gamescreen" + std::to_string(shown)));
        EXPECT_EQ(Screen().CrossFade->Image2, ImageBank1->Find("gamescreen" + std::to_string(next)));
        world.Wait(2000, 5);
        EXPECT_FALSE(Screen().CrossFade) << "the cross-fade lasts two seconds";
        shown = next;
    }
}

TEST_F(PlayTest, EscapeAsksEvenWhileTilesFlyButTheBackButtonWaits)
{
    Play(BuiltInBoard("001"));
    ClickSolutionPair(0);
    ASSERT_TRUE(Board().AnyTileFlying());
    // The first pair is still in the air, so the back button is ignored. Escape, on the next line,
    // opens the question regardless.
    ClickButton(*Screen().MainMenu, "backtomenu");
    EXPECT_FALSE(Screen().QuitInput) << "the back button waits for the flights";
    world.Key(kKeyEscape);
    ASSERT_TRUE(Screen().QuitInput);
    Answer(false);
    EXPECT_FALSE(Screen().QuitInput);
    EXPECT_EQ(State->disableButtons, 0);
    EXPECT_EQ(Game->CurrentTScreen, GameScreen);

    WaitForFlights();
    ClickButton(*Screen().MainMenu, "backtomenu");
    ASSERT_TRUE(Screen().QuitInput);
    Answer(true);
    // Yes does not switch screens at once. It starts a fade-out whose destination is the board
    // selection.
    EXPECT_EQ(Game->DestinationTScreen, PlayScreen) << "yes leaves for the board selection";
    EXPECT_EQ(Game->GameFade.Active, 1);
    EXPECT_EQ(Game->GameFade.Out, 1);
}

TEST_F(PlayTest, ButtonsThatWaitForFlyingTilesDoNothingWhileOneFlies)
{
    struct Case {
        const char* menu;
        const char* button;
    };
    const Case cases[] = {{"main", "savegame"}, {"main", "shuffleboard"}, {"main", "restartpuzzle"},
                          {"puzzle", "undo"},   {"puzzle", "showSolution"}};
    Play(BuiltInBoard("002"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        WaitForFlights();
        // Each solution step takes one tile, so the number of tiles already gone is the index of
        // the next pair. It is 0 on the first case, 2 after one pair, and so on.
        const int step = Board().solution->numSteps - Board().numActiveTiles;
        ClickSolutionPair(step);
        ASSERT_TRUE(Board().AnyTileFlying());
        const int undos = Board().numUndos;
        ClickButton(std::string(c.menu) == "main" ? *Screen().MainMenu : *Screen().PuzzleMenu, c.button);
        // A button that waits for flights must neither open a dialog nor take back a move while a
        // pair still flies.
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(Board().numUndos, undos);
    }
}

TEST_F(PlayTest, AClickLandsWhereItWasMadeThoughThePointerHasMovedOnBeforeTheGameReadsIt)
{
    // A quick hand: the pointer comes to a tile and presses it, then moves on
    // to the next; the game, busy, draws a frame between the move and the
    // press, while the system pointer already stands over the next tile.
    Play(BuiltInBoard("001"));
    // In a window, the system pointer is in screen coordinates, so ClientPosition gives the offset
    // added before SetCursor.
    Game->FullScreen = 0;
    const TUndo& a = Board().solution->history[0];
    const TUndo& b = Board().solution->history[1];
    int left = 0, top = 0;
    world.headless.system.ClientPosition(left, top);
    world.headless.system.PushMouseMove(TileX(a.x, a.d), TileY(a.y, a.d));
    world.Ticks(2);
    // The queued move says tile a. The system pointer already stands over tile b when the frame is
    // drawn and the press is read.
    world.headless.system.SetCursor(left + TileX(b.x, b.d), top + TileY(b.y, b.d));
    world.DrawNow();
    world.headless.system.PushMouseDown(1);
    world.headless.system.PushMouseUp(1);
    world.Ticks(2);
    // The press selects the tile under the queued move, not the tile under the system pointer at
    // the time it is read.
    EXPECT_TRUE(Board().selectedX == a.x && Board().selectedY == a.y && Board().selectedD == a.d)
        << "selected (" << Board().selectedX << ", " << Board().selectedY << ", " << Board().selectedD << ")";
    const int standing = Board().numActiveTiles;
    ClickTile(b.x, b.y, b.d);
    WaitForFlights();
    // Clicking b after a completes the solution pair, so two tiles leave.
    EXPECT_EQ(Board().numActiveTiles, standing - 2) << "the pair is taken";
}

TEST_F(PlayTest, SolutionStepsForwardWhileTilesFlyButNotBackward)
{
    Play(BuiltInBoard("001"));
    ClickButton(*Screen().PuzzleMenu, "showSolution");
    Answer(true);
    // This gives the shown solution time to start playing before it is reset to step 0 with every
    // tile back.
    world.Wait(3000);
    WaitForFlights();
    ClickButton(*Screen().PuzzleMenu, "resetsolution");
    ASSERT_EQ(Board().solution->currentStep, 0);
    EXPECT_EQ(Board().numActiveTiles, Board().numActiveTilesCopy);

    ClickButton(*Screen().PuzzleMenu, "forward");
    ASSERT_TRUE(Board().AnyTileFlying());
    ClickButton(*Screen().PuzzleMenu, "forward");
    // Each forward advances a pair: 0 to 2, then 2 to 4, although the first pair has not landed.
    EXPECT_EQ(Board().solution->currentStep, 4) << "forward does not wait for the pair in the air";
    ASSERT_TRUE(Board().AnyTileFlying());
    ClickButton(*Screen().PuzzleMenu, "backward");
    EXPECT_EQ(Board().solution->currentStep, 4) << "backward waits";
    WaitForFlights();
    ClickButton(*Screen().PuzzleMenu, "backward");
    EXPECT_EQ(Board().solution->currentStep, 2);
}

TEST_F(PlayTest, TheSteppingButtonsAppearOnlyWithTheSolution)
{
    Play(BuiltInBoard("001"));
    for (const char* name : {"forward", "backward", "resetsolution"})
        EXPECT_EQ(Screen().PuzzleMenu->FindButton(name)->Active, 0) << name;
    ClickButton(*Screen().PuzzleMenu, "showSolution");
    Answer(true);
    for (const char* name : {"forward", "backward", "resetsolution"})
        EXPECT_EQ(Screen().PuzzleMenu->FindButton(name)->Active, 1) << name;
    // Asking for the solution leaves the score at 0.
    EXPECT_EQ(Board().score, 0);
}

TEST_F(PlayTest, RestartBringsTheDealBackAndReshuffleDealsItAnew)
{
    Play(BuiltInBoard("002"));
    // This is a snapshot of the dealt faces, taken before any move, to compare against after
    // restart and reshuffle.
    const auto dealt = Board().boardCopy;
    ClickSolutionPair(0);
    WaitForFlights();
    // One matched pair is worth 50 points.
    ASSERT_EQ(Board().score, 50);

    ClickButton(*Screen().MainMenu, "restartpuzzle");
    ASSERT_TRUE(Screen().RestartInput);
    Answer(true);
    EXPECT_EQ(State->stateBuildingLevel, 1);
    WaitForBuild();
    EXPECT_EQ(Board().score, 0);
    EXPECT_EQ(Board().numActiveTiles, Board().numActiveTilesCopy);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) ASSERT_EQ(Board().board[x][y][d].tile, dealt[x][y][d]);
    EXPECT_LT(PlayTimeElapsed(), 3000) << "the play time starts again";

    ClickSolutionPair(0);
    WaitForFlights();
    ClickButton(*Screen().MainMenu, "shuffleboard");
    ASSERT_TRUE(Screen().RestartInput);
    EXPECT_EQ(State->isReShuffling, 1);
    Answer(true);
    // Settle lets the reshuffle's screen changes finish before the rebuild is awaited.
    world.Settle();
    WaitForBuild();
    EXPECT_EQ(Game->CurrentTScreen, GameScreen);
    EXPECT_EQ(State->isReShuffling, 0);
    EXPECT_EQ(Board().score, 0);
    EXPECT_EQ(Board().numActiveTiles, Board().numActiveTilesCopy) << "the removed tiles come back";
    // Every cell that held a tile in the deal must hold one again. At least one face must differ
    // from the deal, or the reshuffle dealt the same board.
    int same = 0, tiles = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d)
                if (dealt[x][y][d] > -1) {
                    ++tiles;
                    ASSERT_GT(Board().board[x][y][d].tile, -1);
                    same += Board().board[x][y][d].tile == dealt[x][y][d] ? 1 : 0;
                }
    EXPECT_LT(same, tiles) << "new faces";
}

TEST_F(PlayTest, TheHintSwitchFollowsAndSavesTheOption)
{
    Play(BuiltInBoard("001"));
    ASSERT_EQ(ShowHint, 1);
    ClickButton(*Screen().PuzzleMenu, "ingameShowHint");
    EXPECT_EQ(ShowHint, 0);
    // With hints off, the counter is parked at -1. Switching them back on restarts it at the
    // current board time.
    EXPECT_EQ(State->hintCounter, -1);
    // Each switch rewrites config.ini at once, with the new SHOWHINT value.
    EXPECT_NE(world.ReadShared("config.ini").find("SHOWHINT=0"), std::string::npos);
    ClickButton(*Screen().PuzzleMenu, "ingameShowHint");
    EXPECT_EQ(ShowHint, 1);
    EXPECT_LE(BoardNow() - State->hintCounter, 20);
    EXPECT_NE(world.ReadShared("config.ini").find("SHOWHINT=1"), std::string::npos);
}

TEST_F(PlayTest, AGameSavedThroughTheNameDialogIsWrittenToTheProfileFolder)
{
    Play(BuiltInBoard("001"));
    ClickButton(*Screen().MainMenu, "savegame");
    ASSERT_TRUE(Screen().SaveGameNameInput);
    world.Type("Evening");
    world.Key(13, '\r');
    EXPECT_FALSE(Screen().SaveGameNameInput);
    const std::string saved = world.ReadShared("profiles/Evening.dat");
    // The saved file is a fixed 47074 bytes plus 12 per solution step. A board of 144 steps, for
    // example, gives 47074 + 1728 = 48802 bytes.
    EXPECT_EQ(saved.size(), 47074u + 12u * static_cast<size_t>(Board().solution->numSteps));
    // rfind from position 0 returning 0 means the file starts with this header line.
    EXPECT_EQ(saved.rfind("Quorrelstane SaveGame\r\n", 0), 0u);
}

TEST_F(PlayTest, ASaveTheSystemRefusesIsReportedAndTheGameGoesOn)
{
    Play(BuiltInBoard("001"));
    // A folder in the way: the saved game cannot be written under that name.
    std::filesystem::create_directories(world.Shared("profiles/Evening.dat"));
    ClickButton(*Screen().MainMenu, "savegame");
    world.Type("Evening");
    world.Key(13, '\r');
    ASSERT_TRUE(Screen().OKInput);
    // The message names the file that could not be written.
    EXPECT_NE(Screen().OKInput->Caption->Text.find("Evening.dat"), std::string::npos) << Screen().OKInput->Caption->Text;
    world.Key(13, '\r');
    EXPECT_FALSE(DialogOpen());
    // After OK the board plays on as before: a pair still scores 50.
    ClickSolutionPair(0);
    WaitForFlights();
    EXPECT_EQ(Board().score, 50);
}

}  // namespace
