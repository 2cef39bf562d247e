// While a dialog is open the board is the dialog's subject and takes no
// click of any button: a right-click or a Control+click on the dialog's
// panel, away from its buttons, neither undoes a move nor removes a tile
// in the editor, then or once the dialog is gone.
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

}  // namespace
