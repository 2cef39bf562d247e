// The board editor on the game screen: tiles placed and removed with the
// mouse, layouts checked and saved through the name dialog.
#include <algorithm>
#include <vector>

#include "core/key_codes.h"
#include "files/board_file.h"
#include "files/game_options.h"
#include "game/file_manager_dialog.h"
#include "game_screen_fixture.h"
#include "resources/font_label.h"
#include "resources/game_text.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_text_input.h"

namespace {

struct Cell {
    int x, y;
};

class EditorTest : public GameScreenTest {
protected:
    // The middle of the editor cell (x, y) of layer 0.
    static int CellX(int x) { return 200 + 16 * x + 8; }
    static int CellY(int y) { return 100 + 24 * y + 12; }

    void Place(Cell cell) { world.Click(CellX(cell.x), CellY(cell.y)); }

    void SaveAs(const std::string& name)
    {
        ClickButton(*Screen().MainMenu, "savecustom");
        ASSERT_TRUE(Screen().SaveGameNameInput);
        world.Type(name);
        world.Key(keys::kEnter, '\r');
        ASSERT_FALSE(Screen().SaveGameNameInput);
    }

    // Opens the chooser, picks the line of `name` and loads it.
    void ChooseBoard(const std::string& name)
    {
        ClickButton(*Screen().MainMenu, "loadcustom");
        ASSERT_TRUE(Screen().SaveGameManager);
        TSaveGameManager& chooser = *Screen().SaveGameManager;
        const auto& lines = chooser.ListBox->Strings;
        const auto line = std::find(lines.begin(), lines.end(), name);
        ASSERT_NE(line, lines.end()) << name << " is not listed";
        chooser.ListBox->SetIndex(static_cast<int>(line - lines.begin()));
        ClickButton(*chooser.Menu, "Load");
        ASSERT_FALSE(Screen().SaveGameManager);
    }

    std::string MessageShown() const
    {
        return Screen().OKInput && Screen().OKInput->Caption ? Screen().OKInput->Caption->Text : "";
    }
    const TGameScreen& Screen() const { return static_cast<const TGameScreen&>(*GameScreen); }
    using GameScreenTest::Screen;
};

TEST_F(EditorTest, EnteringTheEditorShowsItsOwnMenuAndSwitchesTheTimerOff)
{
    ShowTimer = 1;
    Edit();
    for (const char* name : {"savecustom", "loadcustom", "restartpuzzle", "backtomenu"})
        EXPECT_TRUE(Screen().MainMenu->FindButton(name)) << name;
    for (const char* name : {"pause", "savegame", "shuffleboard"}) EXPECT_FALSE(Screen().MainMenu->FindButton(name)) << name;
    EXPECT_TRUE(Screen().PuzzleMenu->Items.empty());
    EXPECT_EQ(ShowTimer, 0);
    EXPECT_EQ(Board().numActiveTiles, 0);
}

TEST_F(EditorTest, ClicksPlaceTilesOnTheLowestFreeLayerAndRightClicksRemoveTheTopOne)
{
    Edit();
    Place({5, 3});
    ASSERT_EQ(Board().numActiveTiles, 1);
    EXPECT_EQ(Board().board[5][3][0].tile, 1);
    Place({6, 4});  // next to the anchor: on top, half a tile off
    EXPECT_EQ(Board().board[6][4][1].tile, 1);
    Place({9, 3});  // two cells further on: beside it on the floor
    EXPECT_EQ(Board().board[9][3][0].tile, 1);
    EXPECT_EQ(Board().numActiveTiles, 3);

    // The pointer over the upper tile's picture removes it, not the one below.
    world.Click(TMahjong::GetScreenX(6, 1) + 16, TMahjong::GetScreenY(4, 1) + 24, 2);
    EXPECT_EQ(Board().board[6][4][1].tile, -1);
    EXPECT_EQ(Board().board[5][3][0].tile, 1);
    EXPECT_EQ(Board().numActiveTiles, 2);
}

TEST_F(EditorTest, ALayoutThatCannotBeSavedSaysWhyAndWritesNothing)
{
    struct Case {
        const char* name;
        std::vector<Cell> clicks;
        const char* message;  // game text key, or null for no answer at all
    };
    const Case cases[] = {
        {"empty", {}, nullptr},
        {"one tile", {{5, 3}}, "Editor Error Equal"},
        {"three tiles", {{5, 3}, {7, 3}, {9, 3}}, "Editor Error Equal"},
        {"two stacked", {{5, 3}, {5, 3}}, "Editor Error Only One"},
    };
    Edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickButton(*Screen().MainMenu, "restartpuzzle");
        Answer(true);
        ASSERT_EQ(Board().numActiveTiles, 0);
        for (const Cell& cell : c.clicks) Place(cell);
        ASSERT_EQ(Board().numActiveTiles, static_cast<int>(c.clicks.size()));
        ClickButton(*Screen().MainMenu, "savecustom");
        EXPECT_FALSE(Screen().SaveGameNameInput);
        if (c.message == nullptr) {
            EXPECT_FALSE(DialogOpen());
        } else {
            EXPECT_EQ(MessageShown(), GameText->FindString(c.message));
            world.Key(keys::kEnter, '\r');
            EXPECT_FALSE(Screen().OKInput);
        }
    }
    EXPECT_FALSE(world.SharedExists("profiles/empty.board"));
}

TEST_F(EditorTest, ASavedLayoutIsWrittenAsABoardFileAndTheClosingClickPlacesNothing)
{
    Edit();
    Place({5, 3});
    Place({7, 3});
    ClickButton(*Screen().MainMenu, "savecustom");
    ASSERT_TRUE(Screen().SaveGameNameInput);
    world.Type("Castle");
    // The button pressed over the board (away from the dialog's buttons)
    // while the dialog closes and held afterwards must not place a tile.
    world.headless.system.PushMouseMove(CellX(2), CellY(14));
    world.Ticks(2);
    world.headless.system.PushMouseDown(1);
    world.Ticks(2);
    world.Key(keys::kEnter, '\r');
    ASSERT_FALSE(Screen().SaveGameNameInput);
    world.Ticks(10);
    world.headless.system.PushMouseUp(1);
    world.Ticks(2);
    EXPECT_EQ(Board().numActiveTiles, 2);

    BoardLayout expected;
    expected.Set(5, 3, 0, true);
    expected.Set(7, 3, 0, true);
    EXPECT_EQ(world.ReadShared("profiles/Castle.board"), WriteBoardFile(expected));
    EXPECT_EQ(Board().filename, "") << "saving does not name the board being edited";

    // Restart clears the board.
    ClickButton(*Screen().MainMenu, "restartpuzzle");
    Answer(true);
    EXPECT_EQ(Board().numActiveTiles, 0);
    EXPECT_EQ(Board().board[5][3][0].tile, -1);
}

TEST_F(EditorTest, ABoardOfThePlayersOwnOpensThroughTheChooser)
{
    Edit();
    Place({5, 3});
    Place({7, 3});
    SaveAs("Castle");
    world.WriteShared("profiles/Broken.board", "Quorrelstane Tile Board\r\nLayer 0\r\n01\r\n");
    ClickButton(*Screen().MainMenu, "restartpuzzle");
    Answer(true);
    Place({20, 10});
    ASSERT_EQ(Board().numActiveTiles, 1);

    // A damaged file is named in a message; the board being edited stays.
    ChooseBoard("Broken");
    ASSERT_TRUE(Screen().OKInput);
    EXPECT_NE(MessageShown().find("Broken.board"), std::string::npos) << MessageShown();
    world.Key(keys::kEnter, '\r');
    EXPECT_EQ(Board().numActiveTiles, 1);
    EXPECT_EQ(Board().board[20][10][0].tile, 1);
    EXPECT_EQ(Board().filename, "");
    EXPECT_EQ(world.ReadShared("profiles/Broken.board"), "Quorrelstane Tile Board\r\nLayer 0\r\n01\r\n");

    ChooseBoard("Castle");
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Board().filename, "Castle");
    EXPECT_EQ(Board().numActiveTiles, 2);
    EXPECT_EQ(Board().board[5][3][0].tile, 1);
    EXPECT_EQ(Board().board[7][3][0].tile, 1);
    EXPECT_EQ(Board().board[20][10][0].tile, -1);

    // Saving offers the opened board's name.
    ClickButton(*Screen().MainMenu, "savecustom");
    ASSERT_TRUE(Screen().SaveGameNameInput);
    EXPECT_EQ(Screen().SaveGameNameInput->Typed(), "Castle");
}

TEST_F(EditorTest, LeavingTheEditorAsksFirst)
{
    Edit();
    ClickButton(*Screen().MainMenu, "backtomenu");
    ASSERT_TRUE(Screen().QuitInput);
    EXPECT_EQ(Screen().QuitInput->Caption->Text, GameText->FindString("Exit Editing"));
}

}  // namespace
