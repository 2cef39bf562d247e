#pragma once
#include "platform/clock.h"
#include "platform/headless/headless_graphics.h"
#include "platform/headless/headless_system.h"
#include "platform/services.h"

namespace platform {

// Installs a manual clock, the headless drawing layer and the headless
// system into platform::Get() for as long as it lives, and puts back what
// was there before when it goes. The audio slot is saved and restored too,
// so a test may put a fake audio device there in between.
//
//   platform::HeadlessPlatform headless;
//   headless.system.PushKeyPress(80);
//   headless.clock.Advance(5);
//   ... run the code under test ...
//   EXPECT_EQ(headless.graphics.ReadPixels(10, 10, 1, 1).At(0, 0)[0], 255);
class HeadlessPlatform {
public:
    explicit HeadlessPlatform(int32_t clockStart = 0);
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    ManualClock clock;
    HeadlessGraphics graphics;
    HeadlessSystem system;

private:
    Services saved_;
};

}  // namespace platform
