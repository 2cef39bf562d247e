// The screens draw a frame only when their picture changes: a dealt board
// at rest shows its play time's seconds and its logo's slow pulse and
// nothing else, while flights, the deal and the player's own moves are
// drawn frame by frame; the menus' endless sparkle and glow are drawn at
// their ambient rate.
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "files/game_options.h"
#include "game/game_screen_fixture.h"
#include "ui/dialog_text_input.h"
#include "ui/redraw_due.h"
#include "ui/text_input.h"

namespace {

class RestingBoardTest : public GameScreenTest {
protected:
    // Runs `ms` of 60 Hz frames; the frames drawn meanwhile.
    long DrawnOver(int ms)
    {
        const long before = Game->FramesDrawn();
        world.Wait(ms, 16);
        return Game->FramesDrawn() - before;
    }
};

TEST_F(RestingBoardTest, ABoardAtRestIsDrawnOnlyForItsSecondsAndItsLogosPulse)
{
    ShowHint = 0;
    Play(BuiltInBoard("001"));
    world.Wait(500, 16);
    struct Case {
        const char* what;
        bool timer, glow;
        long atLeast, atMost;  // frames in 10 s
    };
    constexpr long kPulses = 10000 / TGameScreen::kLogoGlowFrameMs;
    const Case cases[] = {
        {"the play time ticks", true, false, 9, 11},
        {"no timer: only the slow refresh", false, false, 10000 / TGame::kRestRedrawMs - 1,
         10000 / TGame::kRestRedrawMs + 1},
        {"the logo pulses", true, true, kPulses * 2 / 3, kPulses + 11},
    };
    const int savedGlow = Screen().Header->GlowMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowTimer = c.timer ? 1 : 0;
        Screen().Header->GlowMode = c.glow ? savedGlow : 0;
        world.Wait(200, 16);
        const long drawn = DrawnOver(10000);
        EXPECT_LE(drawn, c.atMost);
        EXPECT_GE(drawn, c.atLeast) << "the changes are still drawn";
    }
    Screen().Header->GlowMode = savedGlow;
    ShowTimer = 1;
}

TEST_F(RestingBoardTest, ThePlayTimesSecondIsDrawnAsItChanges)
{
    ShowHint = 0;
    Play(BuiltInBoard("001"));
    Screen().Header->GlowMode = 0;
    world.Wait(300, 16);
    for (int second = 0; second < 3; ++second) {
        const std::string shown = PlayTimeText();
        long before = Game->FramesDrawn();
        while (PlayTimeText() == shown) {
            before = Game->FramesDrawn();
            world.Frame(16);
        }
        EXPECT_EQ(Game->FramesDrawn(), before + 1) << "drawn in the frame its text changed, " << shown;
    }
}

TEST_F(RestingBoardTest, WhatMovesOrThePlayerDoesIsDrawnEveryFrame)
{
    ShowHint = 0;
    Play(BuiltInBoard("001"));
    world.Wait(300, 16);

    // The pointer's moves, each drawn at once.
    for (int i = 0; i < 5; ++i) {
        const long before = Game->FramesDrawn();
        world.headless.system.PushMouseMove(300 + 10 * i, 300);
        world.Frame(16);
        EXPECT_EQ(Game->FramesDrawn(), before + 1);
    }

    // A matched pair flies off frame by frame (the score sign, which rises
    // meanwhile, is taken away so that the flight alone is seen).
    const TUndo& a = Mahjong->solution->history[0];
    const TUndo& b = Mahjong->solution->history[1];
    ClickTile(a.x, a.y, a.d);
    const long before = Game->FramesDrawn();
    world.headless.system.PushMouseMove(TileX(b.x, b.d), TileY(b.y, b.d));
    world.headless.system.PushMouseDown(1);
    world.headless.system.PushMouseUp(1);
    int loops = 0;
    world.Frame(16);
    ++loops;
    ASSERT_TRUE(Mahjong->AnyTileInFlight());
    ASSERT_TRUE(Mahjong->ScoreSignMoving());
    State->scoreCounter = 0;
    while (loops < 300 && Mahjong->AnyTileInFlight()) {
        world.Frame(16);
        ++loops;
    }
    EXPECT_EQ(Game->FramesDrawn() - before, loops);
    EXPECT_GT(loops, 10);
}

TEST_F(RestingBoardTest, AHintIsDrawnWhenItComesAndWhenItGoes)
{
    ShowHint = 1;
    Play(BuiltInBoard("001"));
    Screen().Header->GlowMode = 0;
    ShowTimer = 0;
    // The hint comes some seconds after the last move and goes again.
    for (const bool comes : {true, false}) {
        SCOPED_TRACE(comes ? "comes" : "goes");
        long before = Game->FramesDrawn();
        int frames = 0;
        while (frames < 2000 && (Mahjong->identical1x != -1) != comes) {
            before = Game->FramesDrawn();
            world.Frame(16);
            ++frames;
        }
        ASSERT_LT(frames, 2000);
        EXPECT_EQ(Game->FramesDrawn(), before + 1) << "drawn in the frame it changed";
    }
    ShowTimer = 1;
}

// An open dialog is drawn as it comes and goes and as its cursor blinks,
// not every frame; the editor, between the player's placings, as a board
// at rest.
TEST_F(RestingBoardTest, ADialogIsDrawnAsItsCursorBlinksAndTheEditorAsABoardAtRest)
{
    ShowHint = 0;
    ShowTimer = 0;
    Play(BuiltInBoard("001"));
    Screen().Header->GlowMode = 0;
    world.Key(keys::kS);
    ASSERT_TRUE(Screen().SaveGameNameInput);
    world.Wait(1500, 16);  // it has slid in
    const TTextInput& line = *Screen().SaveGameNameInput->TextInput;
    const int blinkMs = line.CursorFlashSpeed * 5;
    ASSERT_GT(blinkMs, 100);
    int toggles = 0;
    long before = Game->FramesDrawn();
    for (int ms = 0; ms < 10000; ms += 16) {
        const int on = line.CursorOn;
        const long drawn = Game->FramesDrawn();
        world.Frame(16);
        if (line.CursorOn != on) {
            ++toggles;
            EXPECT_EQ(Game->FramesDrawn(), drawn + 1) << "the blink is drawn in the frame it happens";
        }
    }
    const long drawn = Game->FramesDrawn() - before;
    EXPECT_GE(toggles, 10000 / blinkMs - 1);
    EXPECT_LE(drawn, toggles + 10000 / TGame::kRestRedrawMs + 1) << "not every frame";
    world.Key(keys::kEscape);
    world.Wait(1500, 16);
    ASSERT_FALSE(Screen().SaveGameNameInput);

    Edit();
    Screen().Header->GlowMode = 0;
    world.Wait(1500, 16);
    before = Game->FramesDrawn();
    world.Wait(10000, 16);
    EXPECT_LE(Game->FramesDrawn() - before, 10000 / TGame::kRestRedrawMs + 1);
}

TEST(RestingMenus, TheTitlesSparkleAndGlowAreDrawnAtTheirAmbientRate)
{
    testsupport::World world;
    world.Show(TitleScreen);
    world.MoveTo(700, 500);
    world.Wait(2000, 16);
    long before = Game->FramesDrawn();
    world.Wait(10000, 16);
    const long drawn = Game->FramesDrawn() - before;
    EXPECT_LE(drawn, 10000 / redraw::kAmbientFrameMs + 1);
    EXPECT_GE(drawn, 10000 / redraw::kAmbientFrameMs - 20);

    // Moving, the pointer is followed every frame.
    before = Game->FramesDrawn();
    for (int i = 0; i < 30; ++i) {
        world.headless.system.PushMouseMove(700 - i, 500);
        world.Frame(16);
    }
    EXPECT_EQ(Game->FramesDrawn() - before, 30);
}

}  // namespace
