/*
 * Tests TMenu layout, click and hover reporting, toggles, check boxes and radio buttons,
 * AddQuickAuto, ClearStates and keyboard focus on the fixture's 800 x 600 screen. SetUp registers
 * button pictures of fixed sizes, plus On and OnMO variants whose colours Look reads back. It then
 * creates a menu whose first button goes at y 100 with gaps of 10. The screen logic calls the
 * menu's Manage each tick. Tests that need a fresh menu call Kill and then Init with the same
 * arguments.
 */
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "ui/key_focus.h"
#include "ui/menu.h"
#include "ui/menu_toggles.h"
#include "widget_fixture.h"

namespace {

using widgettest::Rgb;

class MenuTest : public widgettest::WidgetFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the pictures below are registered in a ready fixture.
        WidgetFixture::SetUp();
        Button("tall40", 100, 40);
        Button("tall50", 120, 50);
        Button("fullscreen", 80, 20);
        Picture("menus/fullscreenOn.png", 80, 20, kOn);
        Picture("menus/fullscreenOnMO.png", 80, 20, kOnHover);
        Button("check", 20, 20);
        Picture("menus/checkOn.png", 20, 20, kOn);
        Picture("menus/checkOnMO.png", 20, 20, kOnHover);
        for (const char* name : {"boardtype1", "boardtype2"}) {
            Button(name, 50, 50);
            Picture(std::string("menus/") + name + "On.png", 50, 50, kOn);
            Picture(std::string("menus/") + name + "OnMO.png", 50, 50, kOnHover);
        }
        // The 100 and 10 are borne out below: the first button sits at y 100, the next 40 + 10
        // lower.
        menu_ = TMenu::Create("buttonMO", "buttonclick", 0, 100, 10);
        screen_.logic = [this] { menu_->Manage(); };
    }
    void TearDown() override
    {
        // The menu is released before the base TearDown runs.
        menu_.reset();
        WidgetFixture::TearDown();
    }

    Rgb Look(int x, int y)
    {
        // Drawn at no offset on a black screen.
        DrawOn({0, 0, 0}, [&] { menu_->Draw(0, 0); });
        return Pixel(x, y);
    }

    // The solid colours of the On pictures and of the On-with-hover pictures.
    static constexpr Rgb kOn{200, 200, 0};
    static constexpr Rgb kOnHover{0, 200, 200};
    std::unique_ptr<TMenu> menu_;
};

TEST_F(MenuTest, AddedButtonsStackDownwardsCentredWithGapsBetweenThem)
{
    auto first = menu_->AddQuick("tall40", "");
    auto second = menu_->AddQuick("tall50", "second");
    // 100, then 100 + 40 + 10 = 150; the menu's height is 40 + 10 + 50 = 100.
    EXPECT_EQ(first->y, 100);
    EXPECT_EQ(second->y, 150);
    EXPECT_EQ(menu_->h, 100);
    // Each button is centred on its own width: (800 - 100) / 2 = 350.
    EXPECT_EQ(first->x, (800 - 100) / 2);
    EXPECT_EQ(second->x, (800 - 120) / 2);
    // An empty label takes the picture name; names are upper-cased, and FindButton ignores case.
    EXPECT_EQ(first->name, "TALL40");
    EXPECT_EQ(second->name, "SECOND");
    EXPECT_EQ(first->SoundClick, menu_->SoundClick) << "buttons take the menu's sounds";
    EXPECT_EQ(menu_->FindButton("Second"), second);
    EXPECT_EQ(menu_->FindButton("third"), nullptr);
}

TEST_F(MenuTest, AClickIsReportedOnceAndOnlyForItsButton)
{
    auto first = menu_->AddQuick("tall40", "");
    menu_->AddQuick("tall50", "");
    // Five pixels inside the first button, whose top is at y 100.
    ClickAt(static_cast<int>(first->x) + 5, 105);
    Tick();
    EXPECT_EQ(menu_->Clicked("tall50"), 0);
    EXPECT_EQ(menu_->Clicked("Tall40"), 1);
    // Clicked consumes the click, while MouseOver leaves hover in place.
    EXPECT_EQ(menu_->Clicked("tall40"), 0) << "a click is reported once";
    EXPECT_EQ(menu_->MouseOver("tall40"), 1);
    EXPECT_EQ(menu_->MouseOver("tall40"), 1) << "hover is not consumed by default";
    EXPECT_EQ(menu_->Clicked("nosuchbutton"), 0);
}

TEST_F(MenuTest, TheMenuIgnoresThePointerDuringFadesWithoutInputOrPointer)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        int reacts;
    };
    const Case cases[] = {
        {"nothing in the way", [] {}, 1},
        {"screen fade", [] { Game->GameFade.Init(500, 1, nullptr, 1); }, 0},
        {"input off", [this] { menu_->AcceptInput = 0; }, 0},
        {"pointer off", [] { Game->Mouse.Off(); }, 0},
    };
    for (const Case& c : cases) {
        // Rebuilt each round so that no state from the previous case remains.
        menu_->Kill();
        menu_->Init("buttonMO", "buttonclick", 0, 100, 10);
        // Undoes the fade and the pointer-off of the previous case.
        Game->GameFade.Active = 0;
        Game->Mouse.On();
        auto button = menu_->AddQuick("tall40", "");
        c.set();
        // A press over the button in this tick (a real click would also
        // cut the fade short).
        Game->Mouse.x = static_cast<int>(button->x) + 5;
        Game->Mouse.y = 105;
        Game->Mouse.Press(1);
        EXPECT_EQ(menu_->Manage(), c.reacts) << c.what;
        EXPECT_EQ(button->MouseOver, c.reacts) << c.what;
        // mh stays 1 when the menu ignores the press, and drops to 0 when the menu takes it.
        EXPECT_EQ(Game->Mouse.mh, 1 - c.reacts) << c.what << ": an ignored click is left to others";
        EXPECT_EQ(menu_->Clicked("tall40"), c.reacts) << c.what;
    }
}

TEST_F(MenuTest, PairsSitSideBySideAndRowsAreCentred)
{
    // Left picture, right picture, a 30-pixel gap between them, and a prefix for both names.
    menu_->AddPair("tall40", "tall50", 30, "pair");
    auto left = menu_->FindButton("pairtall40");
    auto right = menu_->FindButton("pairtall50");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(right->x, left->x + 100 + 30);
    EXPECT_EQ(right->y, left->y);
    EXPECT_EQ(menu_->h, 50) << "the taller of the pair counts";
    menu_->Centre();
    // Width 100 + 30 + 120 = 250, so Centre puts the left button at x 275 and y (600 - 50) / 2 =
    // 275.
    EXPECT_EQ(menu_->CalcWidth(), 250);
    EXPECT_EQ(left->x, (800 - 250) / 2);
    EXPECT_EQ(left->y, (600 - 50) / 2);
    // With a 10 gap: 100 + 10 + 120 = 230, so x 285 and the right button at 285 + 110.
    menu_->MakeRow(10);
    EXPECT_EQ(menu_->CalcWidth(), 230);
    EXPECT_EQ(left->x, (800 - 230) / 2);
    EXPECT_EQ(right->x, left->x + 110);
}

TEST_F(MenuTest, SetXAndSetYMoveTheWholeBlock)
{
    auto first = menu_->AddQuick("tall40", "");
    auto second = menu_->AddQuick("tall50", "");
    menu_->SetX(20);
    menu_->SetY(300);
    EXPECT_EQ(second->x, 20);
    // SetX puts the widest button (120) at 20; the narrower one stays centred on it: 20 + (120 -
    // 100) / 2 = 30.
    EXPECT_EQ(first->x, 30);
    EXPECT_EQ(first->y, 300);
    EXPECT_EQ(second->y, 350);
    // (25, 360) falls inside the second button (x 20 to 140, y 350 to 400), drawn with its normal
    // picture.
    EXPECT_EQ(Look(25, 360), kNormal);
    menu_->Draw(100, 0);
    EXPECT_EQ(first->x, 30) << "offsets are for drawing only";
}

TEST_F(MenuTest, ToggleShowsItsStateAndKeepsNameSoundsAndHover)
{
    // Starts in state 0, so the plain picture shows.
    auto toggle = MenuAddToggle(*menu_, 0, "fullscreen");
    const int x = static_cast<int>(toggle->x) + 5;
    EXPECT_EQ(Look(x, 105), kNormal);
    MoveTo(x, 105);
    Tick();
    EXPECT_EQ(Look(x, 105), kHover);
    ClickAt(x, 105);
    Tick();
    ASSERT_EQ(menu_->Clicked("fullscreen"), 1);
    // The test itself sets the state to 1 after the click; with the pointer still over the button,
    // the On hover picture shows.
    ButtonSetToggle(*menu_, *toggle, 1);
    EXPECT_EQ(toggle->name, "FULLSCREEN");
    EXPECT_EQ(toggle->SoundMouseOver, menu_->SoundMouseOver);
    EXPECT_EQ(Look(x, 105), kOnHover);
    Tick(5);
    // The single play comes from the MoveTo entry; swapping pictures does not play the sound
    // again.
    EXPECT_EQ(Plays(*menu_->SoundMouseOver), 1) << "changing the pictures is not a new entry of the pointer";
    MoveTo(10, 10);
    Tick();
    EXPECT_EQ(Look(x, 105), kOn);
    ButtonSetToggle(*menu_, *toggle, 0);
    EXPECT_EQ(Look(x, 105), kNormal);
}

TEST_F(MenuTest, CheckBoxesUseTheCheckPictures)
{
    // Starts checked; the name is the label "hints", upper-cased, not the picture name.
    auto box = MenuAddCheckBox(*menu_, 1, "hints");
    EXPECT_EQ(box->name, "HINTS");
    const int x = static_cast<int>(box->x) + 5;
    EXPECT_EQ(Look(x, 105), kOn);
    ButtonSetCheckBox(*menu_, *box, 0);
    EXPECT_EQ(Look(x, 105), kNormal);
    EXPECT_EQ(box->name, "HINTS");
}

TEST_F(MenuTest, RadioButtonsShowTheSelectedOne)
{
    struct Case {
        int onHover;
        Rgb selectedHovered;
    };
    // With onHover 1, a selected button under the pointer shows its On hover picture; with 0, it
    // shows the plain hover picture.
    for (const Case c : {Case{1, kOnHover}, Case{0, kHover}}) {
        menu_->Kill();
        menu_->Init("buttonMO", "buttonclick", 0, 100, 10);
        // The third argument names the selected button, compared without case, so the first button
        // is selected from the start.
        auto one = MenuAddRadio(*menu_, "boardtype1", "BOARDTYPE1", c.onHover);
        auto two = MenuAddRadio(*menu_, "boardtype2", "boardtype1", c.onHover);
        menu_->MakeRow(0);
        const int x1 = static_cast<int>(one->x) + 5, x2 = static_cast<int>(two->x) + 5, y = static_cast<int>(one->y) + 5;
        EXPECT_EQ(Look(x1, y), kOn);
        EXPECT_EQ(Look(x2, y), kNormal);
        // Selecting by name ignores case here too.
        MenuSelectRadio(*menu_, "boardType2", c.onHover);
        EXPECT_EQ(Look(x1, y), kNormal);
        EXPECT_EQ(Look(x2, y), kOn);
        MoveTo(x2, y);
        Tick();
        EXPECT_EQ(Look(x2, y), c.selectedHovered) << "onHover " << c.onHover;
        EXPECT_EQ(two->name, "BOARDTYPE2");
        // Moves the pointer away so the next round starts with no hover.
        MoveTo(0, 0);
        Tick();
    }
}

TEST_F(MenuTest, AddQuickAutoTakesDisabledAndPressedPicturesWhereBothExist)
{
    Button("auto", 60, 20);
    Picture("menus/auto_disabled.png", 60, 20, kDisabled);
    Picture("menus/auto_down.png", 60, 20, kPressed);
    Button("half", 60, 20);
    // "half" has only a down picture, so it gets neither of the two extra pictures.
    Picture("menus/half_down.png", 60, 20, kPressed);
    auto full = menu_->AddQuickAuto("auto", "");
    auto half = menu_->AddQuickAuto("half", "");
    EXPECT_TRUE(full->ImageDisabled && full->ImageMouseClick);
    // A button that took the pictures presses for 40.
    EXPECT_FLOAT_EQ(full->MouseClickDuration, 40.0f);
    EXPECT_FALSE(half->ImageDisabled || half->ImageMouseClick);
}

TEST_F(MenuTest, ClearStatesForgetsHoverClickAndGrowth)
{
    auto button = menu_->AddQuick("tall40", "");
    // Grows while hovered; three ticks under the pointer take the scale above 1.
    button->SetupScaleOnMO(1.5f, 0.1f, 0.1f);
    ClickAt(static_cast<int>(button->x) + 5, 105);
    Tick(3);
    EXPECT_GT(button->ScaleOnMO, 1.0f);
    menu_->ClearStates();
    EXPECT_EQ(button->MouseOver, 0);
    EXPECT_EQ(button->Clicked, 0);
    EXPECT_FLOAT_EQ(button->ScaleOnMO, 1.0f);
}

// A button that is there but disabled is no stop for the keyboard: Tab,
// Shift+Tab and the arrows pass over it, and Enter never presses it.
TEST_F(MenuTest, TheKeysFocusSkipsADisabledButtonInTheMiddleAndEnterNeverPressesIt)
{
    // Three buttons, with the middle one disabled.
    const auto first = menu_->AddQuick("tall40", "first");
    const auto middle = menu_->AddQuick("tall40", "middle");
    const auto last = menu_->AddQuick("tall40", "last");
    middle->Disabled = 1;
    TKeyFocus focus;
    bool middlePressed = false;
    // Focus is managed after the menu in the same tick; a press of middle by either Enter or the
    // pointer is recorded.
    screen_.logic = [&] {
        menu_->Manage();
        focus.Manage({menu_.get()});
        if (focus.Pressed() == middle.get() || menu_->Clicked("middle")) middlePressed = true;
    };
    // Keeps hover from choosing a button, so focus comes from the keys alone.
    MoveTo(5, 5);  // the pointer away from the menu
    Tick();
    const auto focusedName = [&] { return focus.Focused() ? focus.Focused()->name : std::string("(none)"); };
    // Shift is held through the tick that reads the key, then released in a second tick.
    const auto press = [&](int key, bool shift) {
        if (shift) headless_.system.PushKeyDown(keys::kLeftShift);
        Key(key);
        Tick();
        if (shift) headless_.system.PushKeyUp(keys::kLeftShift);
        Tick();
    };

    // The first Tab focuses the first button.
    press(keys::kTab, false);
    ASSERT_EQ(focusedName(), "FIRST");
    // From FIRST, each move skips the disabled middle and wraps around the ends, so focus only
    // swaps between FIRST and LAST; Enter leaves it on FIRST.
    const struct {
        int key;
        bool shift;
        const char* focused;
    } steps[] = {
        {keys::kTab, false, "LAST"},  {keys::kTab, false, "FIRST"},  {keys::kTab, true, "LAST"},
        {keys::kTab, true, "FIRST"},  {keys::kDown, false, "LAST"},  {keys::kUp, false, "FIRST"},
        {keys::kEnter, false, "FIRST"},
    };
    for (const auto& step : steps) {
        press(step.key, step.shift);
        EXPECT_EQ(focusedName(), step.focused) << "key " << step.key << (step.shift ? " with Shift" : "");
        EXPECT_EQ(middle->KeyFocus, 0);
    }
    // Enter pressed FIRST, never the middle, and focus ended on FIRST alone.
    EXPECT_FALSE(middlePressed);
    EXPECT_EQ(first->KeyFocus, 1);
    EXPECT_EQ(last->KeyFocus, 0);
}

}  // namespace
