#include <gtest/gtest.h>

#include "support/game_fixture.h"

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
        KeyDowns[162] = ctrl ? 1 : 0;
        MouseClicks->UpdateMouseClicks();
        return MouseClicks->DoubleClick();
    }
    // A press of `hold` ticks and a release of `gap` ticks, 5 ms each.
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
