// The keyboard's way through menus and dialogs: Tab and the arrows move a
// focus between buttons, Enter presses the focused one.
#include <algorithm>
#include <string>

#include "core/key_codes.h"
#include "files/game_options.h"
#include "game/menu_screens.h"
#include "game/generate_screen.h"
#include "game/play_screen.h"
#include "game_screen_fixture.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_text_input.h"

namespace {

// Gives the focused button's name, or "(none)" when nothing is focused, so a failed comparison
// prints a readable name instead of dereferencing null.
std::string FocusedName(const TKeyFocus& focus) { return focus.Focused() ? focus.Focused()->name : "(none)"; }

// Holds left Shift around a Tab so the press reads as Shift+Tab, which steps the focus backwards;
// the final tick lets the key-up take effect before the next check.
void ShiftTab(testsupport::World& world)
{
    world.headless.system.PushKeyDown(keys::kLeftShift);
    world.Key(keys::kTab);
    world.headless.system.PushKeyUp(keys::kLeftShift);
    world.Ticks(1);
}

TEST(MenuKeys, TabAndArrowsWalkTheTitleButtonsAndEnterPressesTheFocusedOne)
{
    testsupport::World world;
    // Moves the pointer to a corner away from every button, so no pointer hover competes with the
    // key focus.
    world.MoveTo(20, 20);
    menutest::Settle(world);
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    TKeyFocus& focus = TitleScreen->KeyFocus;
    EXPECT_FALSE(focus.Shown());

    // The focus appears on the button Enter presses anyway, Play.
    world.Key(keys::kTab);
    EXPECT_EQ(FocusedName(focus), "PLAY");
    // Each step is a key and the button it should leave focused. Tab walks PLAY, HELP, OPTIONS,
    // HIGHSCORE, EXIT and wraps back to PLAY; Down walks the same order; Up on PLAY and Left on
    // HELP leave the focus where it is.
    const struct {
        int key;
        const char* focused;
    } steps[] = {{keys::kTab, "HELP"},   {keys::kDown, "OPTIONS"}, {keys::kDown, "HIGHSCORE"},
                 {keys::kTab, "EXIT"},   {keys::kTab, "PLAY"},     {keys::kUp, "PLAY"},
                 {keys::kDown, "HELP"},  {keys::kLeft, "HELP"},    {keys::kDown, "OPTIONS"}};
    for (const auto& step : steps) {
        world.Key(step.key);
        EXPECT_EQ(FocusedName(focus), step.focused) << step.key;
    }
    // Shift+Tab steps back one button, from OPTIONS to HELP.
    ShiftTab(world);
    EXPECT_EQ(FocusedName(focus), "HELP");
    world.Key(keys::kDown);
    ASSERT_EQ(FocusedName(focus), "OPTIONS");
    // Shown as hovered.
    EXPECT_EQ(menutest::CurrentMenu().FindButton("options")->KeyFocus, 1);
    EXPECT_EQ(menutest::CurrentMenu().FindButton("help")->KeyFocus, 0);

    // Enter presses the focused OPTIONS rather than Play, and ThroughChange runs the fade so that
    // the new screen is current.
    world.Key(keys::kEnter);
    menutest::ThroughChange(world);
    EXPECT_EQ(Game->CurrentTScreen, OptionsScreen);
}

TEST(MenuKeys, TheFocusedButtonLooksHoveredAndThePointerTakesTheFocusAway)
{
    testsupport::World world;
    world.MoveTo(20, 20);
    menutest::Settle(world);
    const menutest::Point help = menutest::ButtonCentre(menutest::CurrentMenu(), "help");
    // A point of the button left of its caption and of the pointer's picture.
    const menutest::Point look{static_cast<int>(menutest::CurrentMenu().FindButton("help")->x) + 20, help.y};
    const testsupport::Rgb plain = world.Pixel(look.x, look.y);
    world.Key(keys::kTab);
    world.Key(keys::kTab);
    ASSERT_EQ(FocusedName(TitleScreen->KeyFocus), "HELP");
    // Half a second passes before each reading, so the look is compared once the change has had
    // time to show.
    world.Wait(500);
    const testsupport::Rgb focused = world.Pixel(look.x, look.y);
    EXPECT_NE(focused, plain);
    // The pointer's own hover over the same button looks the same.
    world.MoveTo(help.x, help.y);
    // Moving the pointer hides the key focus, yet the pixel still matches the focused look because
    // the pointer now hovers the same button.
    EXPECT_FALSE(TitleScreen->KeyFocus.Shown());
    world.Wait(500);
    EXPECT_EQ(world.Pixel(look.x, look.y), focused);
    world.MoveTo(20, 20);
    world.Wait(500);
    EXPECT_EQ(world.Pixel(look.x, look.y), plain);
    // Without a focus shown, Enter presses the Play button as ever.
    world.Key(keys::kEnter);
    menutest::ThroughChange(world);
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
}

TEST(MenuKeys, TheOptionsCheckBoxesTakeTheFocusBeforeOk)
{
    testsupport::World world;
    menutest::Show(world, OptionsScreen);
    TKeyFocus& focus = OptionsScreen->KeyFocus;
    // On Options the first Tab lands on OK and the second on the first check box; Down then moves
    // among the check boxes.
    world.Key(keys::kTab);
    EXPECT_EQ(FocusedName(focus), "OK");
    world.Key(keys::kTab);
    EXPECT_EQ(FocusedName(focus), "FULLSCREEN");
    world.Key(keys::kDown);
    ASSERT_EQ(FocusedName(focus), "SHOWTIMER");
    const int timer = ShowTimer;
    // Space toggles the focused box. Enter, while a check box has the focus, toggles it back
    // instead of pressing OK, as the restored value shows.
    world.Key(keys::kSpace);
    EXPECT_EQ(ShowTimer, timer == 0 ? 1 : 0);
    world.Key(keys::kEnter);
    EXPECT_EQ(ShowTimer, timer);
    // The focus stays on the check box whose pictures were swapped.
    EXPECT_EQ(FocusedName(focus), "SHOWTIMER");
}

TEST(MenuKeys, OnTheBoardSelectionTheArrowsChooseTheBoardAndEnterPlaysIt)
{
    testsupport::World world;
    world.MoveTo(5, 5);
    menutest::Show(world, PlayScreen);
    auto& screen = static_cast<TPlayScreen&>(*PlayScreen);
    // The screen must hold more boards than one page's kSlots, so that stepping right past the
    // last slot can turn the page.
    ASSERT_GT(screen.Total(), TPlayScreen::kSlots);
    // The next page starts kSlots further on, unless too few boards remain; then it starts so that
    // the page ends on the last board. With 8 slots and 12 boards, for example, it starts at 4.
    const int secondPage = std::min(TPlayScreen::kSlots, screen.Total() - TPlayScreen::kSlots);
    ASSERT_EQ(screen.currentSelected, 0);
    // Each step gives a key, the startIndex expected after it and the selected slot. Down from
    // slot 1 reaches 5, so a row holds four slots. Left on slot 4 and Up on slot 0 stay put; Right
    // from slot 3 opens the next page at its first slot, and Left from there returns to slot 3 of
    // the first page.
    const struct {
        int key;
        int start, slot;
    } steps[] = {
        {keys::kRight, 0, 1}, {keys::kDown, 0, 5},  {keys::kLeft, 0, 4},  {keys::kLeft, 0, 4},
        {keys::kUp, 0, 0},    {keys::kUp, 0, 0},    {keys::kRight, 0, 1}, {keys::kRight, 0, 2},
        {keys::kRight, 0, 3}, {keys::kRight, secondPage, 0},  // past the edge: the next page
        {keys::kLeft, 0, 3},  {keys::kDown, 0, 7},
    };
    for (const auto& step : steps) {
        world.Key(step.key);
        EXPECT_EQ(screen.startIndex, step.start) << step.key;
        EXPECT_EQ(screen.currentSelected, step.slot) << step.key;
    }
    // Tab walks the buttons; the arrows keep choosing the board meanwhile.
    world.Key(keys::kTab);
    world.Key(keys::kTab);
    EXPECT_EQ(FocusedName(screen.KeyFocus), "CUSTOM");
    ShiftTab(world);
    world.Key(keys::kLeft);
    EXPECT_EQ(FocusedName(screen.KeyFocus), "PLAY");
    EXPECT_EQ(screen.currentSelected, 6);
    // Enter on PLAY starts dealing the board in slot 6 of the first page, the seventh board, whose
    // file is 007.board.
    world.Key(keys::kEnter);
    EXPECT_EQ(static_cast<TGenerateScreen*>(GenerateScreen)->Active, 1) << "the board is being dealt";
    EXPECT_NE(Mahjong->filename.find("boards/007.board"), std::string::npos) << Mahjong->filename;
}

using DialogKeys = GameScreenTest;

TEST_F(DialogKeys, TheYesNoQuestionIsAnsweredByTheFocusedButton)
{
    // Escape during play opens the quit question; the first Right focuses YES and the second NO.
    Play(BuiltInBoard("002"));
    world.Key(keys::kEscape);
    ASSERT_TRUE(Screen().QuitInput);
    TKeyFocus& focus = Screen().QuitInput->KeyFocus;
    world.Key(keys::kRight);
    EXPECT_EQ(FocusedName(focus), "YES");
    world.Key(keys::kRight);
    EXPECT_EQ(FocusedName(focus), "NO");
    // Enter on NO closes the question, and the game screen stays current.
    world.Key(keys::kEnter);
    EXPECT_FALSE(Screen().QuitInput) << "Enter on No answers no";
    world.Settle();
    EXPECT_EQ(Game->CurrentTScreen, GameScreen);

    world.Key(keys::kEscape);
    ASSERT_TRUE(Screen().QuitInput);
    // Two Tabs also reach NO; Left steps back to YES, and Enter on YES leaves the game for the
    // board selection.
    world.Key(keys::kTab);
    world.Key(keys::kTab);
    EXPECT_EQ(FocusedName(Screen().QuitInput->KeyFocus), "NO");
    world.Key(keys::kLeft);
    EXPECT_EQ(FocusedName(Screen().QuitInput->KeyFocus), "YES");
    world.Key(keys::kEnter);
    world.Settle();
    EXPECT_EQ(Game->CurrentTScreen, PlayScreen);
}

TEST_F(DialogKeys, TheNameEntryKeepsSpaceForTypingAndEnterOnCancelCancels)
{
    Play(BuiltInBoard("002"));
    ClickButton(*Screen().MainMenu, "savegame");
    ASSERT_TRUE(Screen().SaveGameNameInput);
    // Text typed before any Tab goes into the name field.
    world.Type("Late");
    world.Key(keys::kTab);
    ASSERT_EQ(FocusedName(Screen().SaveGameNameInput->KeyFocus), "OK");
    // With OK focused, Space still types a space into the name rather than pressing OK; the key
    // event carries the character ' '.
    world.Key(keys::kSpace, ' ');
    world.Type("game");
    EXPECT_EQ(Screen().SaveGameNameInput->TextInput->Text, "Late game");
    world.Key(keys::kTab);
    ASSERT_EQ(FocusedName(Screen().SaveGameNameInput->KeyFocus), "CANCEL");
    // Enter on CANCEL closes the entry without saving, so no profile file appears under that name.
    world.Key(keys::kEnter, '\r');
    EXPECT_FALSE(Screen().SaveGameNameInput);
    EXPECT_FALSE(world.SharedExists("profiles/Late game.dat"));

    // Enter on OK saves under the name typed.
    ClickButton(*Screen().MainMenu, "savegame");
    ASSERT_TRUE(Screen().SaveGameNameInput);
    world.Type("Dawn");
    // Tab alternates between OK and CANCEL after leaving the field, so the third Tab is back on
    // OK.
    world.Key(keys::kTab);
    world.Key(keys::kTab);
    world.Key(keys::kTab);
    ASSERT_EQ(FocusedName(Screen().SaveGameNameInput->KeyFocus), "OK");
    world.Key(keys::kEnter, '\r');
    EXPECT_FALSE(Screen().SaveGameNameInput);
    EXPECT_TRUE(world.SharedExists("profiles/Dawn.dat"));
}

}  // namespace
