#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "ui/mouse_clicks.h"

namespace {

class MouseClicksTest : public testsupport::GameFixture {
protected:
    // One logic tick `ms` after the previous one, with the left button as
    // given and the pointer at (x, y).
    int Tick(int ms, bool down, int x, int y, bool ctrl = false)
    {
        headless_.clock.Advance(ms);
        Game->Mouse.x = x;
        Game->Mouse.y = y;
        Game->Mouse.b1 = down ? 1 : 0;
        Game->Mouse.h1 = 0;
        KeyDowns[162] = ctrl ? 1 : 0;
        MouseClicks->UpdateMouseClicks();
        return MouseClicks->DoubleClick();
    }
    // A press read in this tick, 5 ms after the previous one, with the
    // button left as `downAfter`: released again before the tick (a quick
    // click or a touchpad's tap), or held.
    int PressSeen(int x, int y, bool downAfter)
    {
        headless_.clock.Advance(5);
        Game->Mouse.x = x;
        Game->Mouse.y = y;
        Game->Mouse.b1 = downAfter ? 1 : 0;
        Game->Mouse.h1 = 1;
        KeyDowns[162] = 0;
        MouseClicks->UpdateMouseClicks();
        return MouseClicks->DoubleClick();
    }
    // A release of `gap` ticks and a press of two ticks, 5 ms each.
    int Click(int x, int y, int gapTicks, bool ctrl = false)
    {
        int seen = 0;
        for (int i = 0; i < gapTicks; ++i) seen |= Tick(5, false, x, y, ctrl);
        seen |= Tick(5, true, x, y, ctrl);
        seen |= Tick(5, true, x, y, ctrl);
        return seen;
    }
};

TEST_F(MouseClicksTest, SecondPressNearAndSoonIsADoubleClick)
{
    struct Case {
        const char* what;
        int dx, dy;
        int gapTicks;
        bool ctrl;
        int expected;
    };
    const Case cases[] = {
        {"same place, 100 ms later", 0, 0, 20, false, 1},
        {"29 pixels right", 29, 0, 20, false, 1},
        {"30 pixels right", 30, 0, 20, false, 0},
        {"30 pixels up", 0, -30, 20, false, 0},
        {"half a second later", 0, 0, 100, false, 0},
        {"with Ctrl held", 0, 0, 20, true, 0},
    };
    for (const Case& c : cases) {
        *MouseClicks = PTMouse();
        MouseClicks->_milliCounter = headless_.clock.Millisecs();
        Click(100, 100, 2);
        EXPECT_EQ(Click(100 + c.dx, 100 + c.dy, c.gapTicks, c.ctrl), c.expected) << c.what;
        Tick(5, false, 0, 0);
    }
}

TEST_F(MouseClicksTest, DoubleClickLastsOneTickAndAThirdPressCountsAgain)
{
    MouseClicks->_milliCounter = headless_.clock.Millisecs();
    Click(50, 50, 2);
    Tick(5, false, 50, 50);
    EXPECT_EQ(Tick(5, true, 50, 50), 1);
    EXPECT_EQ(Tick(5, true, 50, 50), 0) << "only in the tick of the press";
    Tick(5, false, 50, 50);
    EXPECT_EQ(Tick(5, true, 50, 50), 1);
}

TEST_F(MouseClicksTest, PressesTheButtonWasNeverSeenInBetweenCount)
{
    MouseClicks->_milliCounter = headless_.clock.Millisecs();
    // Two taps: pressed and released between ticks, never seen held.
    EXPECT_EQ(PressSeen(50, 50, false), 0);
    Tick(5, false, 50, 50);
    EXPECT_EQ(PressSeen(50, 50, false), 1);
    Tick(600, false, 50, 50);

    // Released and pressed again between two ticks: the button never seen up.
    Click(50, 50, 2);
    EXPECT_EQ(PressSeen(50, 50, true), 1);
    EXPECT_EQ(Tick(5, true, 50, 50), 0) << "held on, it is no new press";
}

TEST_F(MouseClicksTest, LongGapBetweenTicksCountsAsNoTime)
{
    MouseClicks->_milliCounter = headless_.clock.Millisecs();
    Click(10, 10, 1);
    Tick(5, false, 10, 10);
    // A tick after a two-second stall (a blocked window) does not use up the
    // window; the next press still is a double click.
    Tick(2000, false, 10, 10);
    EXPECT_EQ(Tick(5, true, 10, 10), 1);
}

}  // namespace
