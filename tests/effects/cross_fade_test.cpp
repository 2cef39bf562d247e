/*
 * Checks TCrossFade and TSlideLineList by ticking with Delta at 1 and drawing. Solid grey pictures
 * make the blend readable from one pixel's red channel.
 */
#include <gtest/gtest.h>

#include "base/globals.h"
#include "effects/cross_fade.h"
#include "effects/slide_line.h"
#include "resources/game_image.h"
#include "support/game_fixture.h"

namespace {

class CrossFadeTest : public testsupport::GameFixture {
protected:
    // Builds an opaque 20x20 grey picture, with auto mid-handle turned off before the image is
    // made.
    std::shared_ptr<TGameImage> Plain(uint8_t grey)
    {
        platform::Pixmap pixmap(20, 20);
        for (size_t i = 0; i < pixmap.pixels.size(); i += 4) {
            pixmap.pixels[i] = pixmap.pixels[i + 1] = pixmap.pixels[i + 2] = grey;
            pixmap.pixels[i + 3] = 255;
        }
        headless_.graphics.SetAutoMidHandle(false);
        return TGameImage::CreateFromImage(headless_.graphics.CreateImage(pixmap, 0), "PLAIN", 0);
    }
    int Red(int x, int y) { return headless_.graphics.ReadPixels(x, y, 1, 1).At(0, 0)[0]; }
};

TEST_F(CrossFadeTest, NewPictureRisesOverTheOldAndStaysWhenDone)
{
    auto fade = TCrossFade::Create(Plain(0), Plain(200), 500);
    Delta = 1.0f;
    fade->Draw();
    EXPECT_EQ(Red(5, 5), 0);
    for (int i = 0; i < 50; ++i) fade->Manage();
    fade->Draw();
    // At 50 of 100 ticks, black and 200 grey blend to about 100.
    EXPECT_NEAR(Red(5, 5), 100, 2);
    for (int i = 0; i < 50; ++i) fade->Manage();
    EXPECT_EQ(fade->Anim.Active, 0);
    fade->Draw();
    EXPECT_EQ(Red(5, 5), 200);
    // The finished draw leaves the global alpha at 1.
    EXPECT_FLOAT_EQ(headless_.graphics.GetAlpha(), 1.0f);
}

TEST_F(CrossFadeTest, SlideLineWaitsThenSlidesAlongItsSecondSegment)
{
    TSlideLineList list;
    TSlideLine& line = list.Add("", -300, 100, -300, 100, 30);
    // The 30 ms wait is 6 ticks at -300, and the slide then runs 600 ms (120 ticks) from 800 to
    // 50.
    line.AddPhaseSpecial(800, 100, 50, 100, 600);
    list.Start();
    Delta = 1.0f;
    for (int i = 0; i < 5; ++i) {
        list.Manage();
        EXPECT_FLOAT_EQ(line.GetX(), -300.0f);
    }
    list.Manage();  // the 6th tick ends the first phase
    EXPECT_FLOAT_EQ(line.GetX(), 800.0f);
    for (int i = 0; i < 60; ++i) list.Manage();
    // Half of the 120 ticks puts the line midway between 800 and 50, at 425.
    EXPECT_FLOAT_EQ(line.GetX(), 425.0f);
    for (int i = 0; i < 60; ++i) list.Manage();
    EXPECT_EQ(line.Active, 0);
    EXPECT_FLOAT_EQ(line.GetX(), 50.0f);
    EXPECT_FLOAT_EQ(line.GetY(), 100.0f);
}

}  // namespace
