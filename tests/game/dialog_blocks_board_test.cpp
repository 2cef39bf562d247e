// While a dialog is open the board is the dialog's subject and takes no
// click of any button: a right-click or a Control+click on the dialog's
// panel, away from its buttons, neither undoes a move nor removes a tile
// in the editor, then or once the dialog is gone. Keys that arrive in the
// very tick a dialog opens are the dialog's too.
#include <string>

#include "core/key_codes.h"
#include "game_screen_fixture.h"
#include "support/case_names.h"
#include "ui/dialog.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_text_input.h"

namespace {

struct DialogCase {
    const char* what;
    bool editing;
    int opener;       // the key that opens the dialog
    bool withControl;  // a Control+click instead of a right-click
};

class DialogBlocksBoard : public GameScreenTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    TDialog* Open()
    {
        for (TDialog* dialog : {static_cast<TDialog*>(Screen().SaveGameNameInput.get()),
                                static_cast<TDialog*>(Screen().RestartInput.get()),
                                static_cast<TDialog*>(Screen().QuitInput.get())})
            if (dialog) return dialog;
        return nullptr;
    }
    // A point on the open dialog's panel, by its caption, above its
    // buttons and its text field.
    static int PanelX(const TDialog& dialog) { return dialog.x + dialog.w / 2; }
    static int PanelY(const TDialog& dialog) { return dialog.y + dialog.Border + 6; }
    void ClickPanel(const TDialog& dialog, bool withControl)
    {
        const int x = PanelX(dialog), y = PanelY(dialog);
        if (withControl) {
            world.headless.system.PushKeyDown(keys::kLeftControl);
            world.Click(x, y, 1);
            world.headless.system.PushKeyUp(keys::kLeftControl);
            world.Ticks(1);
        } else {
            world.Click(x, y, 2);
        }
    }
};

TEST_P(DialogBlocksBoard, AClickOnTheDialogsPanelLeavesTheBoardAsItWas)
{
    const DialogCase& c = GetParam();
    if (c.editing) {
        Edit();
        // Rows of tiles right across the middle of the grid, where the
        // dialogs open.
        for (int y = 3; y < 12; y += 2)
            for (int x = 2; x < 34; x += 2) world.Click(200 + 16 * x + 8, 100 + 24 * y + 12);
        ASSERT_EQ(Board().numActiveTiles, 80);
    } else {
        Play(BuiltInBoard("002"));
        ClickSolutionPair(0);
        WaitForFlights();
        ASSERT_EQ(Board().numUndos, 2) << "a pair taken, to be undone";
    }
    const BoardGrid<int> before = Board().TileValues();
    const int tiles = Board().numActiveTiles;

    world.Key(c.opener);
    TDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    world.Wait(600);  // the dialog has come in
    if (c.editing) {
        int x = -1, y = -1, d = -1;
        Board().FindTileAt(PanelX(*dialog), PanelY(*dialog), x, y, d);
        ASSERT_GE(x, 0) << "a tile lies under the click";
    }
    ClickPanel(*dialog, c.withControl);
    EXPECT_EQ(Board().numActiveTiles, tiles);
    EXPECT_EQ(Board().TileValues(), before);

    world.Key(keys::kEscape);
    world.Wait(600);
    ASSERT_EQ(Open(), nullptr);
    EXPECT_EQ(Board().numActiveTiles, tiles) << "nothing waited for the dialog to go";
    EXPECT_EQ(Board().TileValues(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogBlocksBoard,
    ::testing::Values(DialogCase{"save name, right-click", false, keys::kS, false},
                      DialogCase{"save name, control click", false, keys::kS, true},
                      DialogCase{"restart, right-click", false, keys::kR, false},
                      DialogCase{"leave, right-click", false, keys::kEscape, false},
                      DialogCase{"editor board name, right-click", true, keys::kS, false},
                      DialogCase{"editor board name, control click", true, keys::kS, true},
                      DialogCase{"editor clear, right-click", true, keys::kR, false}),
    fixtures::NamedByDescription());

struct OpeningCase {
    const char* what;
    int openerKey;              // the key that opens the dialog, or 0
    const char* openerButton;  // else the main menu's button that does
};

class KeysAsADialogOpens : public GameScreenTest, public ::testing::WithParamInterface<OpeningCase> {
protected:
    // What a key could change on the board: its tiles, the moves made, the
    // tile picked and where the keyboard's cursor rests.
    struct Look {
        BoardGrid<int> tiles;
        int undos, selectedX, selectedY, selectedD, cursorX, cursorY, cursorD;
        bool operator==(const Look&) const = default;
    };
    Look Now()
    {
        return {Board().TileValues(), Board().numUndos, Board().selectedX, Board().selectedY, Board().selectedD,
                Screen().KeyCursor.x, Screen().KeyCursor.y, Screen().KeyCursor.d};
    }
};

// The opener, then Space (which would pick the cursor's tile), an arrow
// (which would move the cursor) and Control+Z (which would undo), all in one
// tick.
TEST_P(KeysAsADialogOpens, ReachNothingOnTheBoardThenOrAfterTheDialogIsCancelled)
{
    const OpeningCase& c = GetParam();
    Play(BuiltInBoard("002"));
    ClickSolutionPair(0);
    WaitForFlights();
    ASSERT_EQ(Board().numUndos, 2) << "a pair taken, to be undone";
    if (c.openerButton) {
        const auto button = Screen().MainMenu->FindButton(c.openerButton);
        ASSERT_TRUE(button);
        world.MoveTo(static_cast<int>(button->x) + button->w / 2, static_cast<int>(button->y) + button->h / 2);
    }
    world.Key(keys::kTab);
    ASSERT_TRUE(Screen().KeyCursor.Shown()) << "the cursor rests on a free tile, for Space to pick";
    const Look before = Now();
    auto& system = world.headless.system;

    if (c.openerButton) {
        system.PushMouseDown(1);
        system.PushMouseUp(1);
    } else {
        system.PushKeyPress(c.openerKey);
    }
    system.PushKeyPress(keys::kSpace);
    system.PushKeyPress(keys::kRight);
    system.PushKeyDown(keys::kLeftControl);
    system.PushKeyPress(keys::kZ);
    system.PushKeyUp(keys::kLeftControl);
    world.Ticks(3);
    EXPECT_TRUE(DialogOpen()) << "the opener opened its dialog and nothing answered it";
    EXPECT_TRUE(Now() == before) << "a key of that tick reached the board";

    world.Wait(600);
    world.Key(keys::kEscape);
    world.Wait(600);
    ASSERT_FALSE(DialogOpen());
    EXPECT_TRUE(Now() == before) << "a key waited for the dialog to go";
}

INSTANTIATE_TEST_SUITE_P(Openers, KeysAsADialogOpens,
                         ::testing::Values(OpeningCase{"save name, by its key", keys::kS, nullptr},
                                           OpeningCase{"save name, by its button", 0, "savegame"},
                                           OpeningCase{"restart, by its key", keys::kR, nullptr},
                                           OpeningCase{"restart, by its button", 0, "restartpuzzle"}),
                         fixtures::NamedByDescription());

}  // namespace
