// A full disk or a read-only folder while the game saves: the player is
// told which file could not be written and why, the file on disk stays as
// it was, and the game plays on with everything it holds in memory.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "files/board_file.h"
#include "files/game_options.h"
#include "game/end_level_menu.h"
#include "files/high_score_list.h"
#include "files/save_game.h"
#include "files/saved_game_file.h"
#include "game/options_screen.h"
#include "game_screen_fixture.h"
#include "menu_screens.h"
#include "platform/files.h"
#include "resources/font_label.h"
#include "ui/dialog_buttons.h"

namespace {

struct Fault {
    platform::WriteFault kind;
    const char* reason;  // the system's words, as the player reads them
};
const Fault kFaults[] = {{platform::WriteFault::DiskFull, "No space left on device"},
                         {platform::WriteFault::ReadOnly, "Read-only file system"}};

// What the player reads names the file and the system's reason.
void ExpectFileAndReason(const std::string& text, const std::string& file, const char* reason)
{
    EXPECT_NE(text.find(file), std::string::npos) << text;
    EXPECT_NE(text.find(reason), std::string::npos) << text;
}

class SaveFailureTest : public GameScreenTest {
protected:
    void TearDown() override { platform::InjectWriteFault(platform::WriteFault::None); }

    // Files whose save was cut off; a failed save leaves none.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        for (const char* folder : {"", "profiles"})
            for (const auto& entry : std::filesystem::directory_iterator(world.Shared(folder)))
                if (entry.path().string().find(platform::SavingSuffix) != std::string::npos)
                    names.push_back(entry.path().string());
        return names;
    }

    // A custom board of eight tiles in two rows, quick to build and clear.
    void PlaySmallBoard()
    {
        BoardLayout layout;
        for (int x = 0; x < 8; x += 2) {
            layout.Set(4 + x, 4, 0, true);
            layout.Set(4 + x, 8, 0, true);
        }
        world.WriteShared("profiles/small.board", WriteBoardFile(layout));
        Play(world.Shared("profiles/small.board"), 2);
    }

    std::string Shown() { return Screen().OKInput ? Screen().OKInput->Caption->Text : std::string(); }

    // Types the name into the open save dialog and lets the save meet the
    // fault.
    void SaveThroughTheDialog(const char* button, const std::string& name, const Fault& fault)
    {
        ClickButton(*Screen().MainMenu, button);
        ASSERT_TRUE(Screen().SaveGameNameInput);
        world.Type(name);
        platform::InjectWriteFault(fault.kind, 100);
        world.Key(keys::kEnter, '\r');
        ASSERT_FALSE(Screen().SaveGameNameInput);
    }
};

TEST_F(SaveFailureTest, ASavedGameTheDiskRefusesIsReportedAndTheBoardPlaysOn)
{
    PlaySmallBoard();
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.reason);
        const int score = Board().score;
        ClickSolutionPair(Board().solution->numSteps - Board().numActiveTiles);
        WaitForFlights();
        ASSERT_EQ(Board().score, score + 50);
        const std::string before = WriteSavedGame(*TakeSavedGame(Board()));
        world.WriteShared("profiles/Evening.dat", "an older game");

        SaveThroughTheDialog("savegame", "Evening", fault);
        ASSERT_TRUE(Screen().OKInput);
        ExpectFileAndReason(Shown(), "Evening.dat", fault.reason);
        world.Key(keys::kEnter, '\r');
        EXPECT_FALSE(DialogOpen());

        EXPECT_EQ(world.ReadShared("profiles/Evening.dat"), "an older game");
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(WriteSavedGame(*TakeSavedGame(Board())), before) << "the game in memory is as it was";

        // Once the disk takes it again, the same save goes through.
        ClickButton(*Screen().MainMenu, "savegame");
        world.Type("Evening");
        world.Key(keys::kEnter, '\r');
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(world.ReadShared("profiles/Evening.dat"), WriteSavedGame(*TakeSavedGame(Board())));
    }
    // And the board plays on to its end.
    for (int step = Board().solution->numSteps - Board().numActiveTiles; step < Board().solution->numSteps; step += 2)
        ClickSolutionPair(step);
    WaitForFlights();
    world.Ticks(2);
    EXPECT_EQ(State->stateFinished, 1);
}

TEST_F(SaveFailureTest, ABoardTheEditorCannotSaveIsReportedAndStaysOnTheEditor)
{
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.reason);
        Edit();
        // Two tiles side by side, placed by clicking their cells.
        for (int x : {4, 6}) {
            world.Click(200 + 16 * x + 8, 100 + 24 * 5 + 12);
            ASSERT_EQ(Board().board[x][5][0].tile, 1);
        }
        SaveThroughTheDialog("savecustom", "Castle", fault);
        ASSERT_TRUE(Screen().OKInput);
        ExpectFileAndReason(Shown(), "Castle.board", fault.reason);
        world.Key(keys::kEnter, '\r');
        EXPECT_FALSE(world.SharedExists("profiles/Castle.board"));
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(Board().numActiveTiles, 2);
        State->StopCustom();
    }
}

// The table goes through the same file layer as the options, which meet
// both faults below; clearing a board is slow enough to meet one here.
TEST_F(SaveFailureTest, AHighScoreTheDiskRefusesStaysInTheTableAndTheBoardEnds)
{
    const Fault& fault = kFaults[0];
    const std::string table = world.ReadShared("profiles/hs.hsdat");
    PlaySmallBoard();
    ClearByClicks();
    ASSERT_TRUE(Screen().NameInput);
    world.Type("Ann");
    const size_t told = world.Messages().size();
    platform::InjectWriteFault(fault.kind, 3);
    world.Key(keys::kEnter, '\r');

    ASSERT_EQ(world.Messages().size(), told + 1);
    ExpectFileAndReason(world.Messages().back().text, "hs.hsdat", fault.reason);
    EXPECT_EQ(world.ReadShared("profiles/hs.hsdat"), table);
    EXPECT_TRUE(Leftovers().empty());
    const auto& entries = HighScoreList->Entries();
    const bool kept = std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.name == "Ann"; });
    EXPECT_TRUE(kept) << "the score is kept for this run";
    EXPECT_EQ(Screen().endLevelMenu->Show, 1) << "the board ends as it would have";

    // The next score saved writes the whole table, this one too.
    HighScoreList->Insert("Bo", 1);
    ASSERT_EQ(HighScoreList->Save(), 1);
    TMahjongHighScoreList reread;
    reread.filepath = HighScoreList->filepath;
    ASSERT_EQ(reread.Load(), 1);
    EXPECT_TRUE(reread.Entries() == HighScoreList->Entries());
}

TEST_F(SaveFailureTest, OptionsTheDiskRefusesAreReportedAndKeptForTheRun)
{
    const int showGrid = ShowGrid;
    const std::string options = world.ReadShared("config.ini");
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.reason);
        menutest::Show(world, OptionsScreen);
        const int before = ShowGrid;
        menutest::ClickButton(world, *static_cast<TOptionsScreen*>(OptionsScreen)->OptionsMenu, "showgrid");
        ASSERT_NE(ShowGrid, before);
        const size_t told = world.Messages().size();
        platform::InjectWriteFault(fault.kind, 5);
        menutest::ClickButton(world, *OptionsScreen->Menu, "ok");
        menutest::ThroughChange(world);

        ASSERT_EQ(world.Messages().size(), told + 1);
        ExpectFileAndReason(world.Messages().back().text, "config.ini", fault.reason);
        EXPECT_EQ(world.ReadShared("config.ini"), options);
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_NE(ShowGrid, before) << "the switch holds for the rest of the run";
        EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
        ShowGrid = before;
    }
    ShowGrid = showGrid;
}

}  // namespace
