#include <gtest/gtest.h>

#include "core/game.h"
#include "support/game_fixture.h"

namespace {

class MousePointerTest : public testsupport::GameFixture {};

TEST_F(MousePointerTest, InAWindowThePictureFollowsTheCursorMappedAsClicksAreWhileTheGameReadsTheEvents)
{
    // The drawing area's top-left corner lies at (564, 264) of the screen.
    constexpr int left = 564, top = 264;
    struct Case {
        const char* what;
        int areaW, areaH;      // the drawing area on the screen
        int screenX, screenY;  // the system cursor
        int x, y;              // the point of the game's area under it
    };
    const Case cases[] = {
        {"drawing area of the game's size", 800, 600, left + 100, top + 50, 100, 50},
        {"wider area, the game's area centred in it", 1000, 600, left + 100 + 100, top + 50, 100, 50},
        {"half-size area", 400, 300, left + 50, top + 25, 100, 50},
        {"twice the size", 1600, 1200, left + 201, top + 101, 100, 50},
        {"cursor outside the window", 800, 600, left - 10, top - 20, -10, -20},
    };
    headless_.graphics.OpenWindow(800, 600);
    headless_.system.SetClientOffset(4, 24);
    Game->FullScreen = 0;
    int drawnX = 0, drawnY = 0;
    Game->Mouse.UserDraw = [&](int x, int y) {
        drawnX = x;
        drawnY = y;
    };
    // Where the last event left the pointer: what the game's logic reads.
    Game->Mouse.x = 321;
    Game->Mouse.y = 123;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_.system.SetDrawingAreaSize(c.areaW, c.areaH);
        headless_.system.SetCursor(c.screenX, c.screenY);
        Game->Mouse.Draw();
        EXPECT_EQ(drawnX, c.x);
        EXPECT_EQ(drawnY, c.y);
        // A click still queued lands where it was made.
        EXPECT_EQ(Game->Mouse.x, 321);
        EXPECT_EQ(Game->Mouse.y, 123);
    }
    // Full screen, the picture stands where the events put it.
    Game->FullScreen = 1;
    Game->Mouse.Draw();
    EXPECT_EQ(drawnX, 321);
    EXPECT_EQ(drawnY, 123);
}

}  // namespace
