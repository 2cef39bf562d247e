// The game's 800 x 600 area scaled into windows of any size: every area
// pixel shown at some place of the window must map back to itself there, so
// a click on a button or tile as drawn reaches it.
#include "platform/letterbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kW = 800, kH = 600;

struct SizeCase {
    int width, height;
    platform::AreaBox box;  // expected place of the area in the window
};

const SizeCase kSizes[] = {
    {800, 600, {0, 0, 800, 600}},       {1024, 768, {0, 0, 1024, 768}},    {1920, 1080, {240, 0, 1440, 1080}},
    {1280, 1024, {0, 32, 1280, 960}},   {640, 480, {0, 0, 640, 480}},      {320, 240, {0, 0, 320, 240}},
    {1000, 600, {100, 0, 800, 600}},    {801, 601, {0, 0, 801, 601}},      {3840, 2160, {480, 0, 2880, 2160}},
    {333, 1000, {0, 375, 333, 250}},    {1366, 768, {171, 0, 1024, 768}},
};

TEST(LetterboxTest, AreaFitsTheWindowCentredKeepingItsShape)
{
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const platform::AreaBox box = platform::FitArea(c.width, c.height, kW, kH);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.w, c.box.w);
        EXPECT_EQ(box.h, c.box.h);
    }
    // A window not yet sized shows the area as it is.
    const platform::AreaBox none = platform::FitArea(0, 0, kW, kH);
    EXPECT_EQ(none.w, kW);
    EXPECT_EQ(none.h, kH);
}

TEST(LetterboxTest, EveryAreaPixelIsReachedWhereItIsShown)
{
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const platform::AreaBox box = platform::FitArea(c.width, c.height, kW, kH);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int wx = 0, wy = 0, bx = 0, by = 0;
                platform::AreaToOutput(box, kW, kH, x, y, wx, wy);
                platform::OutputToArea(box, kW, kH, wx, wy, bx, by);
                // Shrunk, several area pixels share one window pixel: the
                // click lands within the one the window pixel shows.
                const int slackX = box.w < kW ? (kW + box.w - 1) / box.w : 0;
                const int slackY = box.h < kH ? (kH + box.h - 1) / box.h : 0;
                if (wx < box.x || wx >= box.x + box.w || wy < box.y || wy >= box.y + box.h ||
                    std::abs(bx - x) > slackX || std::abs(by - y) > slackY)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(LetterboxTest, TheBlackBordersLieOutsideTheArea)
{
    const platform::AreaBox box = platform::FitArea(1920, 1080, kW, kH);
    int x = 0, y = 0;
    platform::OutputToArea(box, kW, kH, box.x - 1, 500, x, y);
    EXPECT_LT(x, 0);
    platform::OutputToArea(box, kW, kH, box.x + box.w, 500, x, y);
    EXPECT_GE(x, kW);
    platform::OutputToArea(box, kW, kH, box.x, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    platform::OutputToArea(box, kW, kH, box.x + box.w - 1, box.h - 1, x, y);
    EXPECT_EQ(x, kW - 1);
    EXPECT_EQ(y, kH - 1);
}

}  // namespace
