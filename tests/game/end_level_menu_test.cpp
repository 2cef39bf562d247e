/*
 * Runs the end-of-level menu inside a small screen that calls its Logic each tick with three
 * accept flags and its Draw each frame with three show flags, and records every selection that is
 * not None. Each test except the first calls Init before using any button, then clicks buttons by
 * name at their centres and checks what was recorded, where the panel sits and which buttons
 * remain. The two flag arrays differ: an accept flag of 0 makes a click choose nothing, while a
 * show flag of 0 removes that button from the menu until Init builds it again.
 */
#include "game/end_level_menu.h"

#include <vector>

#include "platform/graphics.h"
#include "support/world.h"
#include "ui/menu.h"

namespace {

// The end-of-level menu as the game screen runs it: Logic each tick with
// the accept flags, Draw each frame; every choice reported is kept.
struct MenuScreen : TScreen {
    PTEndLevelMenu menu;
    // Index 0 is the next-puzzle button and index 1 the restart button, as the tests below use
    // them; 1 lets the button act or appear, 0 refuses or hides it.
    int accept[3] = {1, 1, 1};
    int show[3] = {1, 1, 1};
    // Appended on every tick that Selected is not None, so a choice still reported on a later tick
    // would show up here twice.
    std::vector<int> choices;

    int Start() override
    {
        TScreen::Start();
        Game->Mouse.On();  // as the game screen does
        return 0;
    }
    int Logic() override
    {
        menu.Logic(accept[0], accept[1], accept[2]);
        if (menu.Selected != PTEndLevelMenu::None) choices.push_back(menu.Selected);
        return 0;
    }
    int Draw() override
    {
        platform::Get().graphics->Cls();
        menu.Draw(show[0], show[1], show[2]);
        return 0;
    }
};

class EndLevelMenuTest : public ::testing::Test {
protected:
    void SetUp() override { world.Show(&screen); }
    // The fixture's screen dies with the fixture, so the global current screen is cleared rather
    // than left pointing at it.
    void TearDown() override { Game->CurrentTScreen = nullptr; }

    void ClickButton(const char* name)
    {
        // Null when Init has not run or when a show flag of 0 has taken the button out of the
        // menu.
        const auto button = screen.menu.Menu->FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        world.Click(static_cast<int>(button->x) + button->w / 2, static_cast<int>(button->y) + button->h / 2);
    }

    testsupport::World world;
    MenuScreen screen;
};

TEST_F(EndLevelMenuTest, BeforeInitNothingIsChosenOrDrawn)
{
    world.Click(400, 300);
    world.Frame();
    // With no Init there are no buttons, so the click chooses nothing and the cleared frame stays
    // black near it.
    EXPECT_EQ(screen.menu.Selected, 0);
    EXPECT_TRUE(screen.choices.empty());
    EXPECT_EQ(world.Pixel(390, 290), (testsupport::Rgb{0, 0, 0}));  // left of and above the pointer
    EXPECT_EQ(screen.menu.Show, 0);
}

TEST_F(EndLevelMenuTest, EachButtonReportsItsChoiceOnce)
{
    screen.menu.Init(-1, -1);
    struct Case {
        const char* button;
        int choice;
    };
    for (const Case c : {Case{"nextpuzzle", PTEndLevelMenu::NextPuzzle}, Case{"restartpuzzle", PTEndLevelMenu::RestartPuzzle},
                         Case{"backtomenu", PTEndLevelMenu::BackToMenu}}) {
        SCOPED_TRACE(c.button);
        screen.choices.clear();
        ClickButton(c.button);
        // Ten ticks after each click show that the choice is recorded once, not on every tick that
        // follows.
        world.Ticks(10);
        EXPECT_EQ(screen.choices, std::vector<int>{c.choice});
    }
}

TEST_F(EndLevelMenuTest, ARefusedButtonChoosesNothingWhileTheOthersStillWork)
{
    screen.menu.Init(-1, -1);
    screen.accept[0] = 0;  // no next board for a custom board or a saved game
    ClickButton("nextpuzzle");
    EXPECT_TRUE(screen.choices.empty());
    // The refusal covers only the refused button: the next click on another button is still
    // recorded.
    ClickButton("restartpuzzle");
    EXPECT_EQ(screen.choices, std::vector<int>{PTEndLevelMenu::RestartPuzzle});
}

TEST_F(EndLevelMenuTest, ThePanelIsDrawnCentredWithItsButtons)
{
    screen.menu.Init(-1, -1);
    world.Frame();
    // The panel covers the middle of the screen; the buttons are centred on it.
    EXPECT_NE(world.Pixel(400, 300), (testsupport::Rgb{0, 0, 0}));
    const auto& items = screen.menu.Menu->Items;
    ASSERT_EQ(items.size(), 3u);
    for (const auto& button : items) EXPECT_NEAR(button->x + button->w / 2.0f, 400.0f, 1.0f) << button->name;
    // The vertical middle covers the whole stack, from the first button's top to the last button's
    // bottom. For example, a top of 250 and a bottom of 350 give 300.
    const float top = items.front()->y;
    const float bottom = items.back()->y + static_cast<float>(items.back()->h);
    EXPECT_NEAR((top + bottom) / 2, 300.0f, 1.0f);
}

TEST_F(EndLevelMenuTest, AButtonNotShownLeavesTheMenuForGood)
{
    screen.menu.Init(-1, -1);
    screen.show[0] = 0;
    world.Frame();
    EXPECT_EQ(screen.menu.Menu->FindButton("nextpuzzle"), nullptr);
    EXPECT_EQ(screen.menu.Menu->Items.size(), 2u);
    // Showing the button again does not bring it back; the count stays at two until Init runs.
    screen.show[0] = 1;
    world.Frame();
    EXPECT_EQ(screen.menu.Menu->Items.size(), 2u);
    ClickButton("backtomenu");
    EXPECT_EQ(screen.choices, std::vector<int>{PTEndLevelMenu::BackToMenu});
}

TEST_F(EndLevelMenuTest, InitAgainBuildsTheFullMenuAnew)
{
    screen.menu.Init(-1, -1);
    screen.show[1] = 0;
    world.Frame();
    screen.show[1] = 1;
    // A second Init rebuilds all three buttons, including the one a hidden frame removed.
    screen.menu.Init(-1, -1);
    world.Frame();
    EXPECT_EQ(screen.menu.Menu->Items.size(), 3u);
    ClickButton("restartpuzzle");
    EXPECT_EQ(screen.choices, std::vector<int>{PTEndLevelMenu::RestartPuzzle});
}

}  // namespace
