// Clearing a board on the game screen, as the player does it: by clicks.
#include <filesystem>

#include "core/key_codes.h"
#include "effects/particle.h"
#include "files/high_score_list.h"
#include "game/end_level_menu.h"
#include "game_screen_fixture.h"
#include "resources/game_sound.h"
#include "resources/font_label.h"
#include "resources/game_text.h"
#include "resources/sound_bank.h"
#include "support/temp_folder.h"
#include "ui/dialog_buttons.h"

namespace {

// Finds the named sound in SoundBank and reports whether the fake audio recorded a Cue call with
// that sound's id; a sound that is not a FakeSound counts as not cued.
bool SoundCued(const testsupport::World& world, const std::string& name)
{
    const auto* sound = dynamic_cast<const platform::FakeSound*>(SoundBank->Find(name)->sound.get());
    if (sound == nullptr) return false;
    for (const auto& call : world.audio.CallsOf(platform::AudioCall::Kind::Cue))
        if (call.sound == sound->Id()) return true;
    return false;
}

class FinishTest : public GameScreenTest {};

TEST_F(FinishTest, ClearingABuiltInBoardByClicksCelebratesRecordsAndLeadsToTheNextBoard)
{
    Play(BuiltInBoard("001"));
    const int tiles = Board().numActiveTiles;
    ASSERT_GT(tiles, 0);
    ClearByClicks();

    ASSERT_EQ(State->stateFinished, 1);
    // Each pair scores 50, so a board of 144 tiles would end at 72 × 50 = 3600.
    EXPECT_EQ(Board().score, tiles / 2 * 50);
    EXPECT_TRUE(SoundCued(world, "applause"));
    // The cleared board is recorded in normal.ini as "001=1" with a CRLF line end.
    EXPECT_EQ(world.ReadShared("normal.ini"), "001=1\r\n");

    // The score beats the default table: the name is asked first, with the
    // end-of-level menu held back.
    ASSERT_TRUE(Screen().NameInput);
    EXPECT_EQ(Screen().endLevelMenu->Show, 0);
    // Waits 800 ms so the celebration has had time to put stars on screen while the name is still
    // being asked.
    world.Wait(800);
    ASSERT_TRUE(CelebrationParticles);
    EXPECT_GT(CelebrationParticles->Count(), 0u);

    world.Type("Ann");
    world.Key(keys::kEnter, '\r');
    EXPECT_FALSE(Screen().NameInput);
    ASSERT_EQ(HighScoreList->Entries().front().name, "Ann");
    EXPECT_EQ(HighScoreList->Entries().front().score, tiles / 2 * 50);
    // A fresh list loaded from the same path shows the entry was written to the file, not only
    // held in memory.
    TMahjongHighScoreList reread;
    reread.filepath = HighScoreList->filepath;
    ASSERT_EQ(reread.Load(), 1);
    EXPECT_EQ(reread.Entries().front().name, "Ann");

    ASSERT_EQ(Screen().endLevelMenu->Show, 1);
    ClickButton(*Screen().endLevelMenu->Menu, "nextpuzzle");
    world.Settle();
    EXPECT_EQ(Board().filename, BuiltInBoard("002"));
    EXPECT_EQ(State->stateFinished, 0);
    WaitForBuild();
    // Each solution step is one tile, so a freshly built board has as many active tiles as its
    // solution has steps.
    EXPECT_EQ(Board().numActiveTiles, Board().solution->numSteps);
    EXPECT_EQ(Board().score, 0);
}

// "Leave this board?" answered Yes: the board fades out and takes nothing
// more, by pointer or keys, however quickly they come. The last pair taken
// in that half-second would be a win whose name entry the change of screen
// throws away.
TEST_F(FinishTest, NothingReachesTheBoardWhileItFadesOutAndNoWinIsRecorded)
{
    Play(BuiltInBoard("001"));
    const int steps = Board().solution->numSteps;
    // Each pair is two steps; every pair but the last is clicked, which leaves the two tiles of
    // the final pair.
    for (int step = 0; step < steps - 2; step += 2) ClickSolutionPair(step);
    WaitForFlights();
    ASSERT_EQ(Board().numActiveTiles, 2);
    // One tile of the last pair taken, the pointer over the other.
    const TUndo& a = Board().solution->history[steps - 2];
    const TUndo& b = Board().solution->history[steps - 1];
    // The first tile of the last pair is selected and the pointer rests on the second, so one more
    // Space or click would end the board.
    ClickTile(a.x, a.y, a.d);
    world.MoveTo(TileX(b.x, b.d), TileY(b.y, b.d));

    world.Key(27);
    ASSERT_TRUE(Screen().QuitInput);
    world.Wait(600);
    Answer(true);
    // The fade-out must already be running before the input below is sent.
    ASSERT_EQ(Game->GameFade.Active, 1) << "leaving";
    // Space on the tile under the pointer, twice a tick (a key's repeats
    // read together after a slow frame); then a click on it.
    for (int i = 0; i < 2; ++i) {
        world.headless.system.PushKeyDown(32);
        world.headless.system.PushKeyDown(32);
        world.Ticks(1);
    }
    EXPECT_EQ(Board().numActiveTiles, 2) << "Space took the tile";
    world.Click(TileX(b.x, b.d), TileY(b.y, b.d));
    EXPECT_EQ(Board().numActiveTiles, 2) << "the click took the tile";
    world.Settle();
    // Once settled, the game is back on the board selection with no finish, no win and no entry in
    // normal.ini.
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
    EXPECT_EQ(State->stateFinished, 0);
    EXPECT_EQ(Board().IsBoardWon(BuiltInBoard("001"), 1), 0);
    EXPECT_EQ(world.ReadShared("normal.ini").find("001"), std::string::npos) << world.ReadShared("normal.ini");
}

TEST_F(FinishTest, AScoreOutsideTheTopTenAsksNoNameAndShowsTheMenuAtOnce)
{
    // A table of ten scores no board reaches.
    HighScoreList->Clear();
    // Ten entries of 100000 fill the table, so no score from a board gets in.
    for (int i = 0; i < 10; ++i) HighScoreList->Add("Best", 100000);
    Play(BuiltInBoard("001"));
    ClearByClicks();
    ASSERT_EQ(State->stateFinished, 1);
    EXPECT_FALSE(Screen().NameInput);
    EXPECT_EQ(Screen().endLevelMenu->Show, 1);
    // The end-of-level menu's buttons are not held disabled.
    EXPECT_EQ(State->disableButtons, 0);
}

TEST_F(FinishTest, BurstsOfStarsComeEveryQuarterToThreeQuartersOfASecond)
{
    HighScoreList->Clear();
    for (int i = 0; i < 10; ++i) HighScoreList->Add("Best", 100000);
    Play(BuiltInBoard("001"));
    ClearByClicks();
    ASSERT_TRUE(CelebrationParticles);
    // Count bursts as jumps of the number of stars.
    int bursts = 0;
    // The loop counts each tick as 5 ms; a burst is a tick in which the star count grows by more
    // than 10.
    size_t before = CelebrationParticles->Count();
    // shortestGap starts very high so the first measured gap replaces it.
    int lastBurst = 0, longestGap = 0, shortestGap = 1 << 30;
    for (int ms = 5; ms <= 10000; ms += 5) {
        world.Ticks(1);
        const size_t now = CelebrationParticles->Count();
        if (now > before + 10) {
            if (bursts > 0) {
                longestGap = std::max(longestGap, ms - lastBurst);
                shortestGap = std::min(shortestGap, ms - lastBurst);
            }
            ++bursts;
            lastBurst = ms;
        }
        before = now;
    }
    // In 10 s, gaps of at most 750 ms give at least 10000 / 750 = 13 bursts, and gaps of at least
    // 250 ms give at most 40 + 1 = 41.
    EXPECT_GE(bursts, 10000 / 750);
    EXPECT_LE(bursts, 10000 / 250 + 1);
    EXPECT_GE(shortestGap, 250);
    EXPECT_LE(longestGap, 750);
}

TEST_F(FinishTest, ASolutionPlayedToItsEndIsNoWinButPlayingOnFromStepsBackIs)
{
    HighScoreList->Clear();
    for (int i = 0; i < 10; ++i) HighScoreList->Add("Best", 100000);
    Play(BuiltInBoard("001"));
    ClickButton(*Screen().PuzzleMenu, "showSolution");
    ASSERT_TRUE(Screen().SolutionInput);
    Answer(true);
    EXPECT_EQ(State->stateShowSolution, 1);
    world.Wait(3000);
    WaitForFlights();
    world.Ticks(5);
    EXPECT_EQ(State->stateShowSolution, 0);
    // A shown solution leaves the count at 1, not 0, which keeps it from counting as a finish.
    EXPECT_EQ(Board().numActiveTiles, 1) << "the count stops at 1 after a shown solution";
    EXPECT_EQ(State->stateFinished, 0);
    // Passes when there is no normal.ini or when the file does not name board 001.
    EXPECT_FALSE(world.SharedExists("normal.ini") && world.ReadShared("normal.ini").find("001") != std::string::npos);

    // Two pairs back, then the player clears them by hand: that counts.
    ClickButton(*Screen().PuzzleMenu, "backward");
    ClickButton(*Screen().PuzzleMenu, "backward");
    const int steps = Board().solution->numSteps;
    // Two steps back undo two pairs, which is four tiles, so the position is steps - 4.
    EXPECT_EQ(Board().solution->currentStep, steps - 4);
    ClickSolutionPair(steps - 4);
    EXPECT_EQ(Screen().PuzzleMenu->FindButton("backward")->Active, 0) << "a tile click ends the stepping";
    ClickSolutionPair(steps - 2);
    WaitForFlights();
    world.Ticks(2);
    EXPECT_EQ(State->stateFinished, 1);
    // Only the two pairs cleared by hand score: 2 × 50 = 100.
    EXPECT_EQ(Board().score, 100);
    EXPECT_EQ(world.ReadShared("normal.ini"), "001=1\r\n");
}

TEST_F(FinishTest, TheEndOfLevelMenuRestartsTheBoardOrLeavesIt)
{
    HighScoreList->Clear();
    for (int i = 0; i < 10; ++i) HighScoreList->Add("Best", 100000);
    Play(BuiltInBoard("001"));
    ClearByClicks();
    ASSERT_EQ(Screen().endLevelMenu->Show, 1);

    ClickButton(*Screen().endLevelMenu->Menu, "restartpuzzle");
    ASSERT_TRUE(Screen().RestartInput);
    EXPECT_EQ(Screen().RestartInput->Caption->Text, GameText->FindString("Restart Puzzle"));
    Answer(true);
    EXPECT_EQ(State->stateFinished, 0);
    EXPECT_EQ(Screen().endLevelMenu->Show, 0);
    WaitForBuild();
    // Restarting brings the count back to the board's starting tile count.
    EXPECT_EQ(Board().numActiveTiles, Board().numActiveTilesCopy);
    EXPECT_EQ(Board().score, 0);

    ClearByClicks();
    ASSERT_EQ(State->stateFinished, 1);
    ClickButton(*Screen().endLevelMenu->Menu, "backtomenu");
    ASSERT_TRUE(Screen().QuitInput);
    EXPECT_EQ(Screen().QuitInput->Caption->Text, GameText->FindString("Exit Playing"));
    Answer(true);
    EXPECT_EQ(Game->DestinationTScreen, PlayScreen);
    EXPECT_EQ(Game->GameFade.Out, 1);
}

// A played value without a slash is a built-in board number; dealt is the built-in number expected
// next.
struct NextBoardCase {
    std::string played;
    int boardType;
    int isSaveGame;
    std::string dealt;  // "" when no next board is offered
};

class NextBoardTest : public FinishTest, public ::testing::WithParamInterface<NextBoardCase> {};

// Finishes the board at once: only the end-of-level menu matters here.
TEST_P(NextBoardTest, TheNextBuiltInBoardFollowsInNumberOrder)
{
    const NextBoardCase& c = GetParam();
    HighScoreList->Clear();
    for (int i = 0; i < 10; ++i) HighScoreList->Add("Best", 100000);
    // A bare number is turned into a built-in board path, and a path is used as it is.
    const std::string played = c.played.find('/') == std::string::npos ? BuiltInBoard(c.played) : c.played;
    Play(played, c.boardType);
    State->isSaveGame = c.isSaveGame;
    // Setting the count to 0 makes the next ticks finish the board without any play.
    Board().numActiveTiles = 0;
    world.Ticks(2);
    ASSERT_EQ(State->stateFinished, 1);
    ClickButton(*Screen().endLevelMenu->Menu, "nextpuzzle");
    world.Settle();
    if (c.dealt.empty()) {
        EXPECT_EQ(State->stateFinished, 1) << "no next board is offered";
        EXPECT_EQ(Board().filename, played);
    } else {
        EXPECT_EQ(State->stateFinished, 0);
        EXPECT_EQ(Board().filename, BuiltInBoard(c.dealt));
        EXPECT_EQ(Board().numActiveTiles, Board().numActiveTilesCopy);
    }
}

// Board 027 is expected to wrap around to 001; a saved game, or board type 2, is offered no next
// board.
INSTANTIATE_TEST_SUITE_P(Boards, NextBoardTest,
                         ::testing::Values(NextBoardCase{"012", 1, 0, "013"}, NextBoardCase{"001", 1, 0, "002"},
                                           NextBoardCase{"009", 1, 0, "010"}, NextBoardCase{"027", 1, 0, "001"},
                                           NextBoardCase{"012", 1, 1, ""}, NextBoardCase{"012", 2, 0, ""}),
                         [](const auto& info) {
                             const NextBoardCase& c = info.param;
                             // Builds names such as "BuiltIn012Deals013",
                             // "BuiltIn012SavedOffersNone" and "Custom012OffersNone".
                             return (c.boardType == 1 ? "BuiltIn" : "Custom") + c.played +
                                    (c.isSaveGame ? "Saved" : "") +
                                    (c.dealt.empty() ? std::string("OffersNone") : "Deals" + c.dealt);
                         });

TEST_F(FinishTest, AReshuffleThatCannotBeDealtSaysSoAndLeavesTheBoardAsItWas)
{
    Play(BuiltInBoard("002"));
    // One pair is taken first so the score and tile count are not at their start values before the
    // reshuffle.
    ClickSolutionPair(0);
    WaitForFlights();
    // A layout of an odd number of tiles can never be cleared.
    for (int x = 0, done = 0; x < BoardWidth && !done; ++x)
        for (int y = 0; y < BoardHeight && !done; ++y)
            if (Board().boardCopy[x][y][0] > -1 && Board().board[x][y][0].tile > -1 && Board().GetTopTile(x, y) == 0) {
                Board().boardCopy[x][y][0] = -1;
                done = 1;
            }
    // A copy of the grid kept so that each cell can be compared after the failed reshuffle.
    auto before = std::make_unique<BoardGrid<TCell>>(Board().board);
    const int tiles = Board().numActiveTiles, score = Board().score;

    ClickButton(*Screen().MainMenu, "shuffleboard");
    Answer(true);
    ASSERT_TRUE(Screen().OKInput);
    EXPECT_EQ(Screen().OKInput->Caption->Text, GameText->FindString("Not Solvable"));
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d)
                ASSERT_EQ(Board().board[x][y][d].tile, (*before)[x][y][d].tile) << x << ", " << y << ", " << d;
    EXPECT_EQ(Board().numActiveTiles, tiles);
    EXPECT_EQ(Board().score, score);
    // isMakingLevel is back at 0, so no deal is left running.
    EXPECT_EQ(State->isMakingLevel, 0);

    // The message read, the same board plays on.
    world.Key(keys::kEnter, '\r');
    ASSERT_FALSE(Screen().OKInput);
    // Steps 2 and 3 still make a pair, which shows the board really is unchanged.
    ClickSolutionPair(2);
    WaitForFlights();
    EXPECT_EQ(Board().score, score + 50);
    EXPECT_EQ(Board().numActiveTiles, tiles - 2);
}

TEST_F(FinishTest, ANextBoardThatCannotBeReadIsNamedInAMessageAndTheGameGoesOn)
{
    // A temporary data folder holds a copy of board 001 and a damaged 002, and DataPrefix points
    // the game at it so that 002 is the next board.
    fixtures::TempFolder data;
    std::filesystem::create_directories(data.Path("boards"));
    std::filesystem::copy_file(BuiltInBoard("001"), data.Path("boards/001.board"));
    const std::string damaged = "Quorrelstane Tile Board\r\nLayer 0\r\n0101\r\n";
    {
        std::ofstream(data.Path("boards/002.board"), std::ios::binary) << damaged;
    }
    Game->DataPrefix = data.Root();
    HighScoreList->Clear();
    for (int i = 0; i < 10; ++i) HighScoreList->Add("Best", 100000);
    Play(data.Path("boards/001.board"));
    Board().numActiveTiles = 0;
    world.Ticks(2);
    ASSERT_EQ(State->stateFinished, 1);

    ClickButton(*Screen().endLevelMenu->Menu, "nextpuzzle");
    ASSERT_TRUE(Screen().OKInput);
    const std::string message = Screen().OKInput->Caption->Text;
    EXPECT_NE(message.find("002.board"), std::string::npos) << message;
    // The game stays on the finished board 001 until the message is closed.
    EXPECT_EQ(Board().filename, data.Path("boards/001.board"));
    EXPECT_EQ(State->stateFinished, 1);
    world.Key(keys::kEnter, '\r');
    EXPECT_FALSE(Screen().OKInput);
    EXPECT_EQ(Game->CurrentTScreen, GameScreen);
    std::ifstream in(data.Path("boards/002.board"), std::ios::binary);
    // Reads the damaged file back to check that the failed read did not change it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "the file is left as it was";
}

}  // namespace
