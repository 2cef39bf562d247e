// The saved-file manager opened from the board selection's "LoadGame":
// what it lists, scrolling, choosing, deleting and closing; and the saved
// games and custom boards the player's folder may hold, sound or damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "files/save_game.h"
#include "game/play_time.h"
#include "model/mahjong.h"
#include "model/solution.h"
#include "model/state.h"
#include "platform/headless/fake_audio.h"
#include "resources/font_label.h"
#include "resources/game_sound.h"
#include "selection_world.h"

namespace {

using selectiontest::SelectionWorld;

// Escape's character value, passed to Key on its own where some tests press Escape.
constexpr int kEscape = 27;

// Tests write their files before calling Open, so the list the manager reads when it opens
// includes them.
class FileManager : public ::testing::Test {
protected:
    SelectionWorld s{3};

    // Opens the manager from the board selection's LoadGame button and returns it after a short
    // wait. The result is null if no manager opened.
    TSaveGameManager* Open()
    {
        s.Show();
        s.ClickButton(*s.Screen().MainMenu, "LoadGame");
        s.world.Wait(100);
        return s.Screen().SaveGameManager.get();
    }
    // Tests compare this with the pointer Open returned. Null means the manager has closed, and
    // the same pointer means it is still open.
    TSaveGameManager* Manager() const { return s.Screen().SaveGameManager.get(); }
    // A click on visible row `row` of the list.
    void ClickRow(int row)
    {
        // Rows count from the top visible line, not from list index 0. The click lands mid-row:
        // with a LineHeight of 20, row 1 is clicked at Box.Y + 30.
        const TBox& box = *Manager()->ListBox->Box;
        const int line = Manager()->ListBox->LineHeight;
        s.world.Click(static_cast<int>(box.X + box.W / 2), static_cast<int>(box.Y) + row * line + line / 2);
    }
    void ClickIn(TMenu& menu, const std::string& button) { s.ClickButton(menu, button); }
    void Save(const std::string& file, const std::string& bytes) { s.world.WriteShared("profiles/" + file, bytes); }
};

// Counts the fake device's Cue calls for this sound's id. It returns 0 when the sound is not a
// FakeSound.
int Cues(const platform::FakeAudioDevice& audio, const std::shared_ptr<TGameSound>& sound)
{
    const auto* fake = dynamic_cast<const platform::FakeSound*>(sound->sound.get());
    int n = 0;
    for (const auto& call : audio.CallsOf(platform::AudioCall::Kind::Cue))
        if (fake && call.sound == fake->Id()) ++n;
    return n;
}

TEST_F(FileManager, ListsTheFilesOfItsExtensionExactlyByNameWithoutTheExtension)
{
    for (const char* file : {"zeta.dat", "alpha.dat", "Mid.dat", "caps.DAT", "mine.board", "notes.txt", "dat",
                             "old.dat.bak"})
        Save(file, "x");
    TSaveGameManager* manager = Open();
    ASSERT_NE(manager, nullptr);
    // Only names ending exactly in ".dat" are listed, case-sensitive, so "caps.DAT", "dat" and
    // "old.dat.bak" are left out. The order is by byte value, which puts "Mid" before "alpha".
    // Index -1 means no line is chosen.
    EXPECT_EQ(manager->ListBox->Strings, (std::vector<std::string>{"Mid", "alpha", "zeta"}));
    EXPECT_EQ(manager->ListBox->Index, -1);

    auto boards = OpenSaveGameManager(TFileChoice::CustomBoards);
    // The custom-board choice lists ".board" files under its own caption. It is opened outside the
    // screen, so the test kills it itself.
    EXPECT_EQ(boards->ListBox->Strings, (std::vector<std::string>{"mine"}));
    EXPECT_EQ(boards->Caption->Text, "Choose a Board");
    boards->Kill();
}

TEST_F(FileManager, TenFilesShowEightLinesAndTheArrowsScrollWithinTheList)
{
    for (int i = 0; i < 10; ++i) Save("game" + std::to_string(i) + ".dat", "x");
    TSaveGameManager* manager = Open();
    PTListBox& list = *manager->ListBox;
    EXPECT_EQ(list.StartList, 0);
    EXPECT_EQ(list.EndList, 7);

    ClickIn(*manager->MenuArrowDown, "Down");
    ClickIn(*manager->MenuArrowDown, "Down");
    EXPECT_EQ(list.StartList, 2);
    EXPECT_EQ(list.EndList, 9);
    ClickIn(*manager->MenuArrowDown, "Down");
    EXPECT_EQ(list.EndList, 9) << "no line after the last";

    ClickRow(0);
    EXPECT_EQ(list.Value, "game2") << "the top row shows the first visible line";

    // From StartList 2, two Ups reach the top. The third does nothing.
    for (int i = 0; i < 3; ++i) ClickIn(*manager->MenuArrowUp, "Up");
    EXPECT_EQ(list.StartList, 0);
    EXPECT_EQ(list.EndList, 7);
}

TEST_F(FileManager, TheArrowKeysMoveTheSelectionAndTheListScrollsAlong)
{
    for (int i = 0; i < 10; ++i) Save("game" + std::to_string(i) + ".dat", "x");
    TSaveGameManager* manager = Open();
    PTListBox& list = *manager->ListBox;
    const struct {
        int key;
        int index, start;
    } steps[] = {
        {keys::kUp, 0, 0},        // nothing chosen: the first visible line
        {keys::kUp, 0, 0},        {keys::kDown, 1, 0},     {keys::kEnd, 9, 2},  {keys::kDown, 9, 2},
        {keys::kUp, 8, 2},        {keys::kPageUp, 0, 0},   {keys::kDown, 1, 0}, {keys::kPageDown, 9, 2},
        {keys::kHome, 0, 0},
    };
    for (int i = 0; i < 7; ++i) s.world.Key(keys::kDown);
    EXPECT_EQ(list.Index, 6);
    s.world.Key(keys::kDown);
    s.world.Key(keys::kDown);
    EXPECT_EQ(list.Index, 8);
    EXPECT_EQ(list.StartList, 1) << "the list scrolled to show the eighth line down";
    EXPECT_EQ(list.EndList, 8);
    // Resets to nothing chosen at the top so the table starts from a known state. With ten files,
    // EndList is always StartList + 7.
    list.ClearIndex();
    list.StartList = 0;
    list.EndList = 7;
    for (const auto& step : steps) {
        s.world.Key(step.key);
        EXPECT_EQ(list.Index, step.index) << step.key;
        EXPECT_EQ(list.StartList, step.start) << step.key;
        EXPECT_EQ(list.EndList, step.start + 7) << step.key;
        EXPECT_EQ(list.Value, "game" + std::to_string(step.index));
    }
    // Moving the choice by key loads nothing. Only Enter or a double click would.
    EXPECT_EQ(Manager(), manager) << "the keys chose; nothing was loaded";
}

TEST_F(FileManager, DeleteByKeyAsksAsTheButtonDoesAndEnterWithNothingChosenStaysOpen)
{
    for (const char* file : {"a.dat", "b.dat", "c.dat"}) Save(file, "x");
    TSaveGameManager* manager = Open();
    s.world.Key(keys::kDelete);
    // With Index -1, neither Delete nor Enter does anything.
    EXPECT_EQ(manager->DialogYesNo, nullptr) << "Delete needs a chosen file";
    s.world.Key(keys::kEnter, '\r');
    ASSERT_EQ(Manager(), manager) << "Enter needs a chosen file";
    s.world.Key(keys::kDown);
    s.world.Key(keys::kDown);
    s.world.Key(keys::kDelete);
    ASSERT_NE(manager->DialogYesNo, nullptr);
    // The question has the arrows and Escape now; its N answers no.
    s.world.Key(keys::kDown);
    s.world.Key('N');
    s.world.Wait(600);
    EXPECT_EQ(manager->DialogYesNo, nullptr);
    EXPECT_TRUE(s.world.SharedExists("profiles/b.dat"));
    EXPECT_EQ(manager->ListBox->Value, "b");
    s.world.Key(keys::kDelete);
    ASSERT_NE(manager->DialogYesNo, nullptr);
    s.world.Key('Y');
    s.world.Wait(600);
    EXPECT_FALSE(s.world.SharedExists("profiles/b.dat"));
    // After a deletion the folder is read again, and the choice is cleared to -1.
    EXPECT_EQ(manager->ListBox->Strings, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(manager->ListBox->Index, -1);
    s.world.Key(keys::kEscape);
    EXPECT_EQ(Manager(), nullptr);
}

TEST_F(FileManager, AnEmptyFolderListsNothingAndOnlyCancelOrEscapeClose)
{
    TSaveGameManager* manager = Open();
    EXPECT_TRUE(manager->ListBox->Strings.empty());
    // An empty list has EndList -1, so a click on row 0 finds no line and the choice stays -1.
    EXPECT_EQ(manager->ListBox->EndList, -1);
    ClickRow(0);
    EXPECT_EQ(manager->ListBox->Index, -1);
    ClickIn(*manager->Menu, "Load");
    ClickIn(*manager->Menu, "Delete");
    ASSERT_EQ(Manager(), manager) << "Load needs a chosen file";
    EXPECT_EQ(manager->DialogYesNo, nullptr) << "Delete needs a chosen file";

    const auto click = manager->Menu->FindButton("Load")->SoundClick;
    const int before = Cues(s.world.audio, click);
    s.world.Key(kEscape);
    EXPECT_EQ(Manager(), nullptr);
    // Closing by Escape plays the Load button's click once. Escape is used by the manager only, so
    // the board selection neither leaves nor starts a fade.
    EXPECT_EQ(Cues(s.world.audio, click), before + 1) << "Escape sounds the Load button's click";
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen) << "Escape went to the manager, not to the screen";
    EXPECT_EQ(Game->GameFade.Active, 0);
}

TEST_F(FileManager, CancelClosesWithItsOwnClickOnly)
{
    Save("a.dat", "x");
    TSaveGameManager* manager = Open();
    const auto click = manager->Menu->FindButton("Load")->SoundClick;
    const int before = Cues(s.world.audio, click);
    ClickIn(*manager->Menu, "Cancel");
    EXPECT_EQ(Manager(), nullptr);
    // Cancel raises the count of the Load button's click by exactly one, and nothing is loaded.
    EXPECT_EQ(Cues(s.world.audio, click), before + 1);
    EXPECT_EQ(State->isSaveGame, 0);
}

TEST_F(FileManager, DeleteAsksFirstAndRereadsTheListFromTheTop)
{
    for (const char* file : {"a.dat", "b.dat", "c.dat"}) Save(file, "x");
    TSaveGameManager* manager = Open();
    ClickRow(1);
    ClickIn(*manager->Menu, "Delete");
    ASSERT_NE(manager->DialogYesNo, nullptr);
    ClickIn(*manager->DialogYesNo->Menu, "No");
    EXPECT_EQ(manager->DialogYesNo, nullptr);
    EXPECT_TRUE(s.world.SharedExists("profiles/b.dat"));
    EXPECT_EQ(manager->ListBox->Value, "b");

    ClickIn(*manager->Menu, "Delete");
    ClickIn(*manager->DialogYesNo->Menu, "Yes");
    EXPECT_FALSE(s.world.SharedExists("profiles/b.dat"));
    EXPECT_EQ(manager->ListBox->Strings, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(manager->ListBox->Index, -1);
    EXPECT_EQ(manager->ListBox->EndList, 1);

    // Escape still belongs to the manager after the question.
    s.world.Key(kEscape);
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
}

TEST_F(FileManager, DeletingTheOnlyFileLeavesAnEmptyList)
{
    Save("only.dat", "x");
    TSaveGameManager* manager = Open();
    ClickRow(0);
    ClickIn(*manager->Menu, "Delete");
    // Y answers the question without any button click.
    s.world.Key('Y');
    EXPECT_FALSE(s.world.SharedExists("profiles/only.dat"));
    EXPECT_TRUE(manager->ListBox->Strings.empty());
    // Emptying the list gives the same state as an empty folder: EndList -1 and nothing chosen.
    EXPECT_EQ(manager->ListBox->EndList, -1);
    EXPECT_EQ(manager->ListBox->Index, -1);
}

TEST_F(FileManager, ADoubleClickNeedsBothClicksOnOneLine)
{
    for (const char* file : {"a.dat", "b.dat"}) Save(file, "x");
    TSaveGameManager* manager = Open();
    ClickRow(0);
    ClickRow(1);
    // The clicks were on different lines, so no double click is counted. The second click only
    // chooses "b".
    EXPECT_EQ(manager->ListBox->DoubleClicked, -1) << "a click on another line starts a new window";
    EXPECT_EQ(manager->ListBox->Value, "b");
    ClickRow(1);
    EXPECT_EQ(Manager(), nullptr) << "the second click on b chose it";
}

// A board dealt and played one pair in, saved as "mygame".
struct SavedPosition {
    // A copy of what loading should restore: tiles left, score, the solution's step count and
    // every slot's tile.
    int tiles = 0, score = 0, steps = 0;
    BoardGrid<int> board{};
};

SavedPosition DealPlayAndSave(const std::string& boardPath)
{
    // State is cleared once before dealing and again after MakeBoard, before any tile is played.
    State->Clear();
    Mahjong->filename = boardPath;
    EXPECT_EQ(Mahjong->MakeBoard(), 1);
    State->Clear();
    const TSolution& solution = *Mahjong->solution;
    // With isMakingLevel set, selecting the first two solution steps removes the pair at once.
    State->isMakingLevel = 1;  // the pair goes at once
    for (int i = 0; i < 2; ++i) Mahjong->selectTile(solution.history[i].x, solution.history[i].y, solution.history[i].d);
    State->isMakingLevel = 0;
    // The score is set directly so that a restored score is easy to tell apart from a fresh one.
    Mahjong->score = 50;
    SavedPosition saved;
    saved.tiles = Mahjong->numActiveTiles;
    saved.score = Mahjong->score;
    saved.steps = solution.numSteps;
    for (int x = 0; x < 36; ++x)
        for (int y = 0; y < 16; ++y)
            for (int d = 0; d < 9; ++d) saved.board[x][y][d] = Mahjong->board[x][y][d].tile;
    // The save is written after the snapshot is taken, so the two describe the same position.
    TSaveGame::Create("mygame")->Save();
    return saved;
}

TEST_F(FileManager, ASavedGameIsListedLoadedAndPlayedOnFromWhereItWasSaved)
{
    const SavedPosition saved = DealPlayAndSave(s.world.Shared("game/boards/002.board"));
    ASSERT_EQ(saved.tiles, 10);
    ASSERT_GT(saved.score, 0);
    // Another board is in play before loading, a pair played and the clock
    // long running.
    State->Clear();
    Mahjong->filename = s.world.Shared("game/boards/001.board");
    Mahjong->MakeBoard();
    State->StopBuildingLevel();  // as the game screen ends its build
    State->isMakingLevel = 1;
    for (int i = 0; i < 2; ++i) {
        const TUndo& step = Mahjong->solution->history[static_cast<size_t>(i)];
        Mahjong->selectTile(step.x, step.y, step.d);
    }
    State->isMakingLevel = 0;
    ASSERT_GT(Mahjong->numUndos, 0);
    s.world.Wait(5000);

    TSaveGameManager* manager = Open();
    ASSERT_EQ(manager->ListBox->Strings, (std::vector<std::string>{"mygame"}));
    ClickRow(0);
    ClickIn(*manager->Menu, "Load");
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(State->isSaveGame, 1);
    // The loaded game's name takes the place of the board's path.
    EXPECT_EQ(Mahjong->filename, "mygame");
    s.world.Wait(2000);  // the manager slides out, the screens fade over
    ASSERT_EQ(Game->CurrentTScreen, GameScreen);

    // The game screen shows the saved board as it stood: not dealt again,
    // not built up again, nothing to undo, the play time from the start.
    EXPECT_EQ(State->stateBuildingLevel, 0);
    EXPECT_EQ(Mahjong->numActiveTiles, saved.tiles);
    EXPECT_EQ(Mahjong->score, saved.score);
    EXPECT_EQ(Mahjong->solution->numSteps, saved.steps);
    EXPECT_EQ(Mahjong->numUndos, 0);
    EXPECT_LT(PlayTimeElapsed(), 3000);
    for (int x = 0; x < 36; ++x)
        for (int y = 0; y < 16; ++y)
            for (int d = 0; d < 9; ++d) ASSERT_EQ(Mahjong->board[x][y][d].tile, saved.board[x][y][d]);

    // Clicking the solution's next pair plays on.
    for (int i = 2; i < 4; ++i) {
        const TUndo& step = Mahjong->solution->history[static_cast<size_t>(i)];
        // Clicks the next solution pair inside each tile, offset from the tile's screen corner.
        // Playing on from the restored position must remove two tiles and raise the score.
        s.world.Click(TMahjong::GetScreenX(step.x, step.d) + 16, TMahjong::GetScreenY(step.y, step.d) + 24);
    }
    s.world.Wait(3000);
    EXPECT_EQ(Mahjong->numActiveTiles, saved.tiles - 2);
    EXPECT_GT(Mahjong->score, saved.score);
}

// Enter loads the chosen game; pressed again, or held, while the screens
// fade over, it must not start the selected thumbnail's board instead.
TEST_F(FileManager, EnterPressedAgainOrHeldWhileALoadedGameFadesInStartsNothingElse)
{
    // Runs the same check with Enter pressed again and with Enter held, saving afresh each round.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "pressed again");
        const SavedPosition saved = DealPlayAndSave(s.world.Shared("game/boards/002.board"));
        Open();
        // With nothing chosen, Down picks the first line, which is "mygame", the only file.
        s.world.Key(keys::kDown);  // chooses "mygame"
        bool dealt = false;
        for (int i = 0; i < 120; ++i) {
            if (held) {
                // The key's repeats, two to a tick as a slow frame reads them.
                s.world.headless.system.PushKeyDown(keys::kEnter);
                s.world.headless.system.PushKeyDown(keys::kEnter);
            } else
                s.world.headless.system.PushKeyPress(keys::kEnter, 13);
            s.world.Ticks(2);
            // Over 120 rounds of two ticks each, a deal starting on any tick counts, even if it
            // ends later.
            dealt = dealt || s.Overlay().Active == 1;
        }
        // Releases the held key so that the next round, and Settle, see Enter up.
        s.world.headless.system.PushKeyUp(keys::kEnter);
        s.world.Settle();
        EXPECT_FALSE(dealt) << "the thumbnail's board was dealt over the saved game";
        ASSERT_EQ(Game->CurrentTScreen, GameScreen);
        EXPECT_EQ(State->isSaveGame, 1);
        EXPECT_EQ(Mahjong->filename, "mygame");
        EXPECT_EQ(Mahjong->numActiveTiles, saved.tiles);
        EXPECT_EQ(Mahjong->score, saved.score);
    }
}

TEST_F(FileManager, ADamagedSavedGameIsReportedAndStaysOnDiskToBeDeleted)
{
    const std::string damaged = "Quorrelstane SaveGame\r\nLayer 0\r\n001001";
    Save("broken.dat", damaged);
    TSaveGameManager* manager = Open();
    ClickRow(0);
    ClickIn(*manager->Menu, "Load");
    TPlayScreen& screen = s.Screen();
    // A save that fails to read is reported in a message naming the file. Nothing is loaded, no
    // fade starts and the file is left as it was.
    ASSERT_NE(screen.OKInput, nullptr);
    const std::string& message = screen.OKInput->Caption->Text;
    EXPECT_NE(message.find("broken.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_EQ(State->isSaveGame, 0);
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
    EXPECT_EQ(Game->GameFade.Active, 0);
    EXPECT_EQ(s.world.ReadShared("profiles/broken.dat"), damaged);

    s.world.Key(13);  // OK
    EXPECT_EQ(screen.OKInput, nullptr);
    // The damaged file is still listed, and it can be deleted like any other.
    manager = Open();
    ClickRow(0);
    ClickIn(*manager->Menu, "Delete");
    s.world.Key('Y');
    EXPECT_FALSE(s.world.SharedExists("profiles/broken.dat"));
}

TEST_F(FileManager, ADamagedCustomBoardShowsNoTilesAndIsNeverDealt)
{
    const std::string damaged = "Quorrelstane Tile Board\r\nLayer 0\r\n0011";
    Save("broken.board", damaged);
    s.Show();
    TPlayScreen& screen = s.Screen();
    s.ClickButton(*screen.BoardTypeMenu, "boardtype2");
    ASSERT_EQ(screen.Total(), 1);
    // The damaged board still gets a thumbnail, but its tile count reads "0".
    EXPECT_NE(screen.customBoards.thumbnails[0], nullptr);
    EXPECT_EQ(screen.customBoards.tileCounts[0], "0");

    s.ClickButton(*screen.MainMenu, "play");
    s.world.Wait(900);
    // Play shows a message naming the file instead of dealing it. Nothing starts building, and the
    // file is left as it was.
    EXPECT_EQ(s.Overlay().Active, 0) << "nothing is dealt";
    ASSERT_NE(screen.OKInput, nullptr);
    EXPECT_NE(screen.OKInput->Caption->Text.find("broken.board"), std::string::npos);
    EXPECT_EQ(State->stateBuildingLevel, 0) << "nothing was dealt";
    EXPECT_EQ(s.world.ReadShared("profiles/broken.board"), damaged);
    s.world.Key(13);
    EXPECT_EQ(screen.OKInput, nullptr);
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
}

}  // namespace
