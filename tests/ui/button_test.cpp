/*
 * Drives TButton through the widget fixture's screen, whose logic callback most tests replace so
 * that each tick calls Manage and counts clicks. Input is pushed through the headless system, then
 * ticks run. The checks cover the button's flags, how often each sound played, and pixels drawn
 * over a black background. A tick is 5 ms, as the tests' conversions of milliseconds into ticks
 * assume.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "resources/font_style.h"
#include "ui/button.h"
#include "ui/menu.h"
#include "widget_fixture.h"

namespace {

using widgettest::Rgb;

class ButtonTest : public widgettest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        Button("play", 100, 40);
        Picture("menus/play_down.png", 100, 40, kPressed);
        // The pressed and disabled pictures are made here for tests that load them; the pixel
        // checks read their colours back as kPressed and kDisabled.
        Picture("menus/play_disabled.png", 100, 40, kDisabled);
    }

    // A "play" button at (200, 100), 100 x 40, with the menu sounds, managed
    // by the current screen every tick.
    static std::shared_ptr<TButton> Make(const std::string& hoverSound, const std::string& clickSound)
    {
        auto button = std::make_shared<TButton>();
        button->UseMenuPath = 1;
        button->Load("play", "playMO", hoverSound, clickSound, 0, 0, 1);
        button->SetPosition(200, 100);
        return button;
    }

    std::shared_ptr<TButton> Managed()
    {
        auto button = Make("buttonMO", "buttonclick");
        // Each call replaces screen_.logic and captures the raw pointer, so only the latest button
        // made by Managed is managed.
        screen_.logic = [this, b = button.get()] {
            b->Manage();
            clicks_ += b->Clicked;
        };
        return button;
    }

    int clicks_ = 0;
};

TEST_F(ButtonTest, HitRectangleIncludesTopLeftAndExcludesRightAndBottomEdges)
{
    struct Case {
        int x, y;
        bool inside;
    };
    // The hit rectangle covers x 200 to 299 and y 100 to 139, so x 300 or y 140 is one past the
    // right or bottom edge.
    const Case cases[] = {
        {200, 100, true},  {299, 139, true},  {250, 120, true},  {300, 120, false},
        {250, 140, false}, {199, 120, false}, {250, 99, false},  {300, 140, false},
    };
    auto button = Managed();
    for (const Case& c : cases) {
        clicks_ = 0;
        ClickAt(c.x, c.y);
        Tick();
        EXPECT_EQ(clicks_, c.inside ? 1 : 0) << "at " << c.x << ", " << c.y;
        EXPECT_EQ(button->MouseOver, c.inside ? 1 : 0) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(ButtonTest, EveryMouseButtonClicks)
{
    auto button = Managed();
    for (int mouseButton : {1, 2, 3}) {
        clicks_ = 0;
        ClickAt(250, 120, mouseButton);
        Tick();
        EXPECT_EQ(clicks_, 1) << "mouse button " << mouseButton;
    }
}

TEST_F(ButtonTest, ClickedHoldsForExactlyTheTickOfTheClick)
{
    auto button = Managed();
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(button->Clicked, 1);
    Tick();
    EXPECT_EQ(button->Clicked, 0);
    EXPECT_EQ(button->MouseOver, 1) << "still hovered";
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, TheFirstButtonManagedTakesTheClickOfTwoUnderThePointer)
{
    auto first = Make("", "");
    auto second = Make("", "");
    screen_.logic = [&] {
        first->Manage();
        second->Manage();
    };
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(first->Clicked, 1);
    EXPECT_EQ(second->Clicked, 0);
    EXPECT_EQ(second->MouseOver, 1) << "the second is hovered all the same";
}

TEST_F(ButtonTest, HoverSoundPlaysOnEntryOnly)
{
    auto button = Managed();
    MoveTo(250, 120);
    // Staying over the button for ten ticks still plays the hover sound only once; leaving and
    // coming back plays it a second time.
    Tick(10);
    EXPECT_EQ(Plays(*button->SoundMouseOver), 1);
    MoveTo(10, 10);
    Tick(3);
    MoveTo(260, 110);
    Tick(5);
    EXPECT_EQ(Plays(*button->SoundMouseOver), 2);
    EXPECT_EQ(Plays(*button->SoundClick), 0);
    ClickAt(260, 110);
    Tick();
    EXPECT_EQ(Plays(*button->SoundClick), 1);
    EXPECT_EQ(Plays(*button->SoundMouseOver), 2);
}

TEST_F(ButtonTest, NoSoundKeepsTheButtonQuiet)
{
    auto button = Managed();
    screen_.logic = [b = button.get()] { b->ManageNoSound(); };
    MoveTo(250, 120);
    Tick();
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(button->Clicked, 1);
    EXPECT_EQ(Plays(*button->SoundMouseOver), 0);
    EXPECT_EQ(Plays(*button->SoundClick), 0);
    EXPECT_EQ(button->NoSound, 0);
}

TEST_F(ButtonTest, PressedPictureBlocksClicksUntilItRunsOutUnlessClickWhenDown)
{
    struct Case {
        int clickWhenDown;
        int secondClickAfterTicks;
        int expectedClicks;
    };
    // The pressed picture shows for 200 ms = 40 ticks.
    const Case cases[] = {{0, 10, 1}, {0, 39, 1}, {0, 41, 2}, {1, 10, 2}};
    for (const Case& c : cases) {
        auto button = Managed();
        button->LoadMouseClick("play_down", 200);
        button->ClickWhenDown = c.clickWhenDown;
        clicks_ = 0;
        ClickAt(250, 120);
        Tick();
        Tick(c.secondClickAfterTicks - 1);
        ClickAt(250, 120);
        Tick();
        EXPECT_EQ(clicks_, c.expectedClicks)
            << "ClickWhenDown " << c.clickWhenDown << ", after " << c.secondClickAfterTicks << " ticks";
        // Ticking past the pressed time keeps one case from blocking the next.
        Tick(50);
    }
}

TEST_F(ButtonTest, EnterAndSpaceClickAnOKButtonWhereverThePointerIs)
{
    struct Case {
        int okButton;
        int useSpace;
        int key;
        int expected;
    };
    const Case cases[] = {
        {1, 1, 13, 1}, {1, 1, 32, 1}, {1, 0, 32, 0}, {1, 0, 13, 1}, {0, 1, 13, 0}, {0, 1, 32, 0}, {1, 1, 65, 0},
    };
    for (const Case& c : cases) {
        auto button = Managed();
        button->OKButton = c.okButton;
        button->OKButtonUseSpace = c.useSpace;
        FlushKeys();  // a key no button took would stay for the next case
        // The pointer moves away from the button, so any click can only come from the key.
        MoveTo(10, 10);
        Tick();
        clicks_ = 0;
        Key(c.key);
        Tick();
        EXPECT_EQ(clicks_, c.expected) << "OKButton " << c.okButton << " space " << c.useSpace << " key " << c.key;
        if (c.expected) {
            EXPECT_EQ(button->MouseOver, 1) << "a key click shows the button hovered";
            EXPECT_EQ(KeyHits[c.key], 0) << "the key is used up";
        }
    }
}

TEST_F(ButtonTest, DisabledButtonReactsOnlyWithClickDisabled)
{
    for (int clickDisabled : {1, 0}) {
        auto button = Managed();
        button->Disabled = 1;
        button->ClickDisabled = clickDisabled;
        clicks_ = 0;
        ClickAt(250, 120);
        Tick();
        EXPECT_EQ(clicks_, clickDisabled) << "ClickDisabled " << clickDisabled;
        EXPECT_EQ(Game->Mouse.mh, clickDisabled ? 0 : 1) << "an inert button leaves the click to others";
    }
}

TEST_F(ButtonTest, AnInactiveButtonIsNeitherManagedNorDrawn)
{
    auto button = Managed();
    button->Active = 0;
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(clicks_, 0);
    // Draw returns 0 for an inactive button and leaves the black background as it was, until
    // AlwaysDraw makes it draw anyway.
    DrawOn({0, 0, 0}, [&] { EXPECT_EQ(button->Draw(), 0); });
    EXPECT_EQ(Pixel(250, 120), (Rgb{0, 0, 0}));
    button->AlwaysDraw = 1;
    DrawOn({0, 0, 0}, [&] { button->Draw(); });
    EXPECT_EQ(Pixel(250, 120), kNormal);
}

TEST_F(ButtonTest, MouseOverUserFunctionHidesThePointer)
{
    auto button = Managed();
    int blocked = 1;
    // While the callback returns a nonzero value, the button acts as if the pointer were
    // elsewhere, so it is neither hovered nor clicked.
    button->MouseOverUserFunction = [&] { return blocked; };
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(button->MouseOver, 0);
    blocked = 0;
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, PicturesShowNormalHoverPressedAndDisabledStates)
{
    auto button = Managed();
    button->LoadMouseClick("play_down", 200);
    button->LoadDisabled("play_disabled");
    auto look = [&] {
        DrawOn({0, 0, 0}, [&] { button->Draw(); });
        return Pixel(250, 120);
    };
    EXPECT_EQ(look(), kNormal);
    MoveTo(250, 120);
    Tick();
    EXPECT_EQ(look(), kHover);
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(look(), kPressed);
    // 45 ticks outlast the 40-tick pressed time, and the pointer is still over the button, so the
    // hover picture comes back.
    Tick(45);
    EXPECT_EQ(look(), kHover) << "the pressed picture runs out";
    MoveTo(10, 10);
    button->Disabled = 1;
    Tick();
    EXPECT_EQ(look(), kDisabled);
}

TEST_F(ButtonTest, OffsetsMoveTheDrawingButNotTheHitRectangle)
{
    auto button = Managed();
    // The drawing moves 300 pixels right, to x 500 to 599, while the hit rectangle stays at x 200
    // to 299.
    button->offx = 300;
    DrawOn({0, 0, 0}, [&] { button->Draw(); });
    EXPECT_EQ(Pixel(550, 120), kNormal);
    EXPECT_EQ(Pixel(250, 120), (Rgb{0, 0, 0}));
    EXPECT_EQ(button->x, 200) << "the position is restored after drawing";
    ClickAt(250, 120);
    Tick();
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, GrowOnHoverScalesAboutTheCentreAndShrinksBack)
{
    auto button = Managed();
    // The scale grows 0.05 a tick up to 1.2, which ten ticks reach, and shrinks 0.05 a tick once
    // the pointer leaves, so two ticks give 1.1.
    button->SetupScaleOnMO(1.2f, 0.05f, 0.05f);
    MoveTo(250, 120);
    Tick(10);
    EXPECT_FLOAT_EQ(button->ScaleOnMO, 1.2f);
    DrawOn({0, 0, 0}, [&] { button->Draw(); });
    // 100 x 40 grown to 120 x 48 about its centre (250, 120).
    EXPECT_EQ(Pixel(191, 97), kHover);
    // The grown button covers x 190 to 309 and y 96 to 143, so (191, 97) is just inside and (188,
    // 94) is just outside.
    EXPECT_EQ(Pixel(188, 94), (Rgb{0, 0, 0}));
    EXPECT_FLOAT_EQ(button->ScaleX, 1.0f) << "the scale is put back after drawing";
    MoveTo(10, 10);
    Tick(2);
    EXPECT_FLOAT_EQ(button->ScaleOnMO, 1.1f);
    Tick(10);
    EXPECT_FLOAT_EQ(button->ScaleOnMO, 1.0f);
}

TEST_F(ButtonTest, HeldButtonRepeatsAtOnceAfterTheInitialDelayThenEveryInterval)
{
    auto button = Managed();
    button->SetupMouseRepeat(400, 100);
    std::vector<int> clickTicks;
    int tick = 0;
    screen_.logic = [&, b = button.get()] {
        ++tick;
        b->Manage();
        if (b->Clicked) clickTicks.push_back(tick);
    };
    MoveTo(250, 120);
    headless_.system.PushMouseDown(1);
    Tick(130);
    // 400 ms = 80 ticks, 100 ms = 20 ticks.
    EXPECT_EQ(clickTicks, (std::vector<int>{1, 81, 101, 121}));
    headless_.system.PushMouseUp(1);
    Tick(30);
    EXPECT_EQ(clickTicks.size(), 4u) << "releasing stops the repeats";
}

TEST_F(ButtonTest, RepeatedClicksUseTheSecondClickSoundWhenSet)
{
    auto button = Managed();
    button->SetupMouseRepeat(100, 50);
    // The repeat delay of 100 ms is 20 ticks, so the first repeat falls on tick 21.
    button->SoundClick2 = TGameSound::Create(Game->SoundPath + "buttonMO.wav", 0);
    MoveTo(250, 120);
    headless_.system.PushMouseDown(1);
    Tick(1);
    EXPECT_EQ(Plays(*button->SoundClick), 1);
    Tick(20);  // the first repeat
    Tick(1);   // no click in between: the next repeat sounds again
    EXPECT_EQ(Plays(*button->SoundClick), 1);
    // After 22 ticks, the press at tick 1 has played SoundClick and the repeat at tick 21 has
    // played SoundClick2.
    EXPECT_EQ(Plays(*button->SoundClick2), 1);
}

TEST_F(ButtonTest, HoverLightsAFixedGlowThatFadesAfterThePointerLeaves)
{
    struct Case {
        int useHoverPicture;
        Rgb fading;  // 25 ticks after leaving: glow 0.25
    };
    for (const Case c : {Case{0, {250, 0, 0}}, Case{1, {0, 250, 0}}}) {
        auto button = Managed();
        // The glow rises to 0.5 and, once the pointer leaves, falls 0.01 a tick, so 25 ticks leave
        // 0.25 and 30 more reach 0.
        button->SetFixedGlowOnMO(0.5f, 0.01f, c.useHoverPicture);
        auto look = [&] {
            DrawOn({0, 0, 0}, [&] { button->Draw(); });
            return Pixel(250, 120);
        };
        MoveTo(250, 120);
        Tick(30);
        EXPECT_FLOAT_EQ(button->Glow, 0.5f) << "held at its height while hovered";
        EXPECT_EQ(look(), (Rgb{0, 255, 0})) << "the hover picture, brightened";
        MoveTo(10, 10);
        Tick(25);
        EXPECT_NEAR(button->Glow, 0.25f, 1e-4);
        const Rgb seen = look();
        // With useHoverPicture 0 the fading glow is drawn on the normal picture, and otherwise on
        // the hover picture, which gives the two expected colours.
        EXPECT_NEAR(seen.r, c.fading.r, 2) << "hover picture kept: " << c.useHoverPicture;
        EXPECT_NEAR(seen.g, c.fading.g, 2) << "hover picture kept: " << c.useHoverPicture;
        Tick(30);
        EXPECT_EQ(button->Glow, 0.0f);
        EXPECT_EQ(look(), kNormal);
    }
}

TEST_F(ButtonTest, CaptionSitsOnTheCentreInTheColourOfTheState)
{
    auto button = Managed();
    button->SetupCaption("AB", Font20, TColor::Create(255, 255, 255, 1.0f), nullptr,
                         TColor::Create(255, 255, 0, 1.0f));
    button->CaptionDisabledColor = TColor::Create(0, 0, 255, 1.0f);
    // "AB" is 20 pixels wide and 10 high about the centre (250, 120).
    auto look = [&](int x, int y) {
        DrawOn({0, 0, 0}, [&] { button->Draw(); });
        return Pixel(x, y);
    };
    // With "AB" centred at (250, 120), the text covers x 240 to 259 and y 115 to 124, so (243,
    // 118) falls on a glyph and (238, 118) lies left of the text.
    EXPECT_EQ(look(243, 118), (Rgb{255, 255, 255}));
    EXPECT_EQ(look(238, 118), kNormal) << "left of the text";
    MoveTo(250, 120);
    Tick();
    EXPECT_EQ(look(243, 118), (Rgb{255, 255, 0}));
    MoveTo(10, 10);
    button->Disabled = 1;
    Tick();
    EXPECT_EQ(look(243, 118), (Rgb{0, 0, 255}));
    // MoveBy shifts the button and its caption by 100, so the same glyph pixel is now at x 343.
    button->MoveBy(100, 0);
    EXPECT_EQ(look(343, 118), (Rgb{0, 0, 255})) << "the caption moves with the button";
}

TEST_F(ButtonTest, AMissingPictureIsFatal)
{
    auto button = std::make_shared<TButton>();
    button->UseMenuPath = 1;
    // Loading a picture that was never made shows an error message box and then throws.
    EXPECT_THROW(button->Load("nosuchbutton", "", "", "", 0, 0, 1), RuntimeError);
    ASSERT_FALSE(headless_.system.Messages().empty());
    EXPECT_NE(headless_.system.Messages().back().text.find("Error loading bitmap"), std::string::npos);
}

}  // namespace
