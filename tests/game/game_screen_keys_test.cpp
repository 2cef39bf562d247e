// The game screen without the pointer: letters that press the menu buttons,
// M that takes the keyboard's focus into the menus, and the editor's cursor
// on the grid, down to a board made and saved by keys alone.
#include <string>

#include "core/key_codes.h"
#include "files/board_file.h"
#include "game/file_manager_dialog.h"
#include "game_screen_fixture.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_text_input.h"

namespace {

std::string FocusedName(const TKeyFocus& focus) { return focus.Focused() ? focus.Focused()->name : "(none)"; }

class GameScreenKeys : public GameScreenTest {
protected:
    // Which dialog is open: the name of its slot, or "" with none.
    std::string OpenDialog()
    {
        TGameScreen& s = Screen();
        if (s.RestartInput) return State->isReShuffling != 0 ? "reshuffle" : "restart";
        if (s.QuitInput) return "quit";
        if (s.SolutionInput) return "solution";
        if (s.SaveGameNameInput) return "save name";
        if (s.OKInput) return "message";
        if (s.SaveGameManager) return "chooser";
        return "";
    }
    void CloseDialog()
    {
        world.Key(keys::kEscape);
        world.Wait(600);
        ASSERT_EQ(OpenDialog(), "");
    }
    void WithControl(int key)
    {
        world.headless.system.PushKeyDown(keys::kLeftControl);
        world.Key(key);
        world.headless.system.PushKeyUp(keys::kLeftControl);
        world.Ticks(1);
    }
};

TEST_F(GameScreenKeys, LettersOpenWhatTheirButtonsOpen)
{
    Play(BuiltInBoard("002"));
    const struct {
        int key;
        const char* dialog;
    } cases[] = {{keys::kS, "save name"}, {keys::kF, "reshuffle"}, {keys::kR, "restart"},
                 {keys::kO, "solution"},  {keys::kL, ""},          {keys::kEscape, "quit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        world.Key(c.key);
        EXPECT_EQ(OpenDialog(), c.dialog);
        if (OpenDialog() != "") CloseDialog();
    }
    // Control with a letter is no shortcut.
    WithControl(keys::kS);
    EXPECT_EQ(OpenDialog(), "");
}

TEST_F(GameScreenKeys, LettersWaitForFlyingTilesAsTheButtonsDoAndAreNotHeardUnderADialog)
{
    Play(BuiltInBoard("002"));
    ClickSolutionPair(0);
    ASSERT_TRUE(Board().AnyTileFlying());
    world.Ticks(2);
    for (const int key : {keys::kS, keys::kF, keys::kR, keys::kO}) {
        world.Key(key);
        EXPECT_EQ(OpenDialog(), "") << key;
    }
    WaitForFlights();

    // Under the name entry the letters type; they open nothing, then or later.
    world.Key(keys::kS);
    ASSERT_EQ(OpenDialog(), "save name");
    world.Key(keys::kR, 'r');
    world.Key(keys::kF, 'f');
    EXPECT_EQ(Screen().SaveGameNameInput->TextInput->Text, "rf");
    CloseDialog();
    world.Ticks(5);
    EXPECT_EQ(OpenDialog(), "");
}

TEST_F(GameScreenKeys, MTakesTheFocusIntoTheMenusWhereTheArrowsWalkAndEnterPresses)
{
    Play(BuiltInBoard("002"));
    world.Key(keys::kRight);
    ASSERT_TRUE(Screen().KeyCursor.Shown());
    world.Key(keys::kM);
    TKeyFocus& focus = Screen().KeyFocus;
    EXPECT_EQ(FocusedName(focus), "PAUSE");
    EXPECT_FALSE(Screen().KeyCursor.Shown()) << "the board's cursor steps aside";
    const struct {
        int key;
        const char* focused;
    } steps[] = {{keys::kDown, "SAVEGAME"},   {keys::kDown, "SHUFFLEBOARD"}, {keys::kDown, "RESTARTPUZZLE"},
                 {keys::kDown, "BACKTOMENU"}, {keys::kDown, "UNDO"},         {keys::kTab, "REDO"},
                 {keys::kTab, "INGAMESHOWHINT"}, {keys::kTab, "SHOWSOLUTION"}, {keys::kTab, "PAUSE"},
                 {keys::kUp, "PAUSE"},           {keys::kLeft, "PAUSE"},       {keys::kTab, "SAVEGAME"}};
    for (const auto& step : steps) {
        world.Key(step.key);
        EXPECT_EQ(FocusedName(focus), step.focused) << step.key;
    }
    EXPECT_FALSE(Screen().KeyCursor.Shown()) << "the arrows stay with the menus";
    for (int i = 0; i < 8 && FocusedName(focus) != "SHOWSOLUTION"; ++i) world.Key(keys::kDown);
    ASSERT_EQ(FocusedName(focus), "SHOWSOLUTION");
    world.Key(keys::kEnter);
    EXPECT_EQ(OpenDialog(), "solution");
    world.Key('Y');
    world.Wait(600);
    ASSERT_EQ(OpenDialog(), "");
    // Stepping through the solution has no letters: the menu reaches it,
    // once the solution has played.
    for (int i = 0; i < 1200 && State->stateShowSolution != 0; ++i) world.Wait(100);
    ASSERT_EQ(State->stateShowSolution, 0);
    world.Key(keys::kM);
    for (int i = 0; i < 12 && FocusedName(Screen().KeyFocus) != "BACKWARD"; ++i) world.Key(keys::kTab);
    ASSERT_EQ(FocusedName(Screen().KeyFocus), "BACKWARD");
    WaitForFlights();
    const int step = Board().solution->currentStep;
    world.Key(keys::kSpace);
    EXPECT_EQ(Board().solution->currentStep, step - 2) << "a pair stepped back";

    // M again gives the arrows back to the board.
    world.Key(keys::kM);
    EXPECT_FALSE(Screen().KeyFocus.Shown());
    world.Key(keys::kRight);
    EXPECT_TRUE(Screen().KeyCursor.Shown());
}

TEST_F(GameScreenKeys, TheEditorsLettersSaveLoadAndClear)
{
    Edit();
    const struct {
        int key;
        const char* dialog;
    } cases[] = {{keys::kS, ""},  // nothing placed: nothing to save, as with the button
                 {keys::kL, "chooser"}, {keys::kR, "restart"}, {keys::kF, ""}, {keys::kO, ""}, {keys::kEscape, "quit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        world.Key(c.key);
        EXPECT_EQ(OpenDialog(), c.dialog);
        if (OpenDialog() != "") CloseDialog();
    }
}

TEST_F(GameScreenKeys, TheEditorsCursorWalksTheGridAndKeysPlaceAndRemoveTilesAsClicksWould)
{
    Edit();
    world.MoveTo(700, 560);
    TEditorCursor& cursor = Screen().EditCursor;
    world.Key(keys::kRight);
    ASSERT_TRUE(cursor.Shown());
    EXPECT_EQ(cursor.x, 17);
    EXPECT_EQ(cursor.y, 7);
    const struct {
        int key;
        bool shift;
        int x, y;
    } moves[] = {{keys::kLeft, false, 16, 7}, {keys::kUp, true, 16, 5},   {keys::kRight, true, 18, 5},
                 {keys::kDown, false, 18, 6}};
    for (const auto& move : moves) {
        if (move.shift) world.headless.system.PushKeyDown(keys::kLeftShift);
        world.Key(move.key);
        if (move.shift) world.headless.system.PushKeyUp(keys::kLeftShift);
        EXPECT_EQ(cursor.x, move.x) << move.key;
        EXPECT_EQ(cursor.y, move.y) << move.key;
    }
    // The grid's edges hold it: the last anchors are column 34 and row 14.
    for (int i = 0; i < 40; ++i) world.Key(keys::kRight);
    for (int i = 0; i < 20; ++i) world.Key(keys::kDown);
    EXPECT_EQ(cursor.x, 34);
    EXPECT_EQ(cursor.y, 14);
    for (int i = 0; i < 40; ++i) world.Key(keys::kLeft);
    for (int i = 0; i < 20; ++i) world.Key(keys::kUp);
    EXPECT_EQ(cursor.x, 0);
    EXPECT_EQ(cursor.y, 0);

    TMahjong& m = Board();
    const auto move = [&](int cx, int cy) {
        cursor.x = cx;
        cursor.y = cy;
    };
    // Space places on layer 0; Enter beside it places on layer 1, offset by
    // a cell; on the same anchor again it stacks straight on top.
    move(5, 3);
    world.Key(keys::kSpace);
    world.Ticks(3);
    EXPECT_EQ(m.board[5][3][0].tile, 1);
    move(6, 3);
    world.Key(keys::kEnter);
    world.Ticks(3);
    EXPECT_EQ(m.board[6][3][1].tile, 1);
    world.Key(keys::kSpace);
    world.Ticks(3);
    EXPECT_EQ(m.board[6][3][2].tile, 1);
    EXPECT_EQ(m.numActiveTiles, 3);
    // Delete takes the topmost tile over the cursor, then the one under it.
    world.Key(keys::kDelete);
    EXPECT_EQ(m.board[6][3][2].tile, -1);
    world.Key(keys::kBackspace);
    EXPECT_EQ(m.board[6][3][1].tile, -1);
    EXPECT_EQ(m.board[5][3][0].tile, 1) << "it covers the cell too, but lies lower";
    world.Key(keys::kDelete);
    EXPECT_EQ(m.board[5][3][0].tile, -1);
    world.Key(keys::kDelete);
    EXPECT_EQ(m.numActiveTiles, 0) << "nothing left to remove";

    // The pointer moving takes over again: the key cursor goes, the pointer's
    // cell is the one a click uses.
    world.MoveTo(200 + 16 * 20 + 8, 100 + 24 * 10 + 12);
    EXPECT_FALSE(cursor.Shown());
    EXPECT_EQ(m.mxc, 20);
    world.Key(keys::kSpace);
    EXPECT_TRUE(cursor.Shown()) << "the first key shows the cursor under the pointer";
    EXPECT_EQ(cursor.x, 20);
    EXPECT_EQ(m.numActiveTiles, 0);
}

TEST_F(GameScreenKeys, TheEditorHearsNoKeysUnderADialog)
{
    Edit();
    world.Key(keys::kRight);
    ASSERT_TRUE(Screen().EditCursor.Shown());
    world.Key(keys::kR);
    ASSERT_EQ(OpenDialog(), "restart");
    const int x = Screen().EditCursor.x;
    world.Key(keys::kRight);
    world.Key(keys::kSpace);
    world.Key('N');
    world.Wait(600);
    ASSERT_EQ(OpenDialog(), "");
    world.Ticks(5);
    EXPECT_EQ(Board().numActiveTiles, 0);
    EXPECT_FALSE(Screen().EditCursor.Shown());
    world.Key(keys::kRight);
    EXPECT_EQ(Screen().EditCursor.x, x) << "the arrow pressed under the dialog was dropped";
}

TEST_F(GameScreenKeys, ABoardIsMadeSavedAndOpenedAgainWithKeysAlone)
{
    world.WriteShared("profiles/Aaa.board", "x");
    Edit();
    world.Key(keys::kDown);  // the cursor appears in the middle of the grid
    const auto press = [&](int key, int times = 1) {
        for (int i = 0; i < times; ++i) world.Key(key);
    };
    // Two tiles side by side, a third on both, a fourth beside: four tiles,
    // the top one and the right one free.
    world.Key(keys::kSpace);
    world.headless.system.PushKeyDown(keys::kLeftShift);
    press(keys::kRight);
    world.headless.system.PushKeyUp(keys::kLeftShift);
    world.Key(keys::kSpace);
    press(keys::kLeft);
    world.Key(keys::kSpace);
    press(keys::kRight, 5);
    world.Key(keys::kEnter);
    world.Ticks(3);
    ASSERT_EQ(Board().numActiveTiles, 4);

    world.Key(keys::kS);
    ASSERT_EQ(OpenDialog(), "save name");
    world.Type("Keys only");
    EXPECT_EQ(Screen().SaveGameNameInput->TextInput->Text, "Keys only");
    world.Key(keys::kEnter, '\r');
    EXPECT_EQ(OpenDialog(), "");
    world.Wait(600);
    ASSERT_EQ(OpenDialog(), "");
    ASSERT_TRUE(world.SharedExists("profiles/Keys only.board"));
    BoardLayout saved;
    std::string error;
    ASSERT_TRUE(ReadBoardFile(world.ReadShared("profiles/Keys only.board"), saved, error)) << error;
    EXPECT_EQ(saved.Count(), 4);

    // Cleared by R and yes, then opened again through the chooser by keys.
    world.Key(keys::kR);
    world.Key('Y');
    world.Wait(600);
    ASSERT_EQ(Board().numActiveTiles, 0);
    world.Key(keys::kL);
    ASSERT_EQ(OpenDialog(), "chooser");
    world.Wait(600);
    world.Key(keys::kDown);
    world.Key(keys::kDown);
    ASSERT_EQ(Screen().SaveGameManager->ListBox->Value, "Keys only");
    world.Key(keys::kEnter, '\r');
    world.Wait(600);
    ASSERT_EQ(OpenDialog(), "");
    EXPECT_EQ(Board().numActiveTiles, 4);
    EXPECT_EQ(Board().filename, "Keys only");
}

}  // namespace
