/*
 * Tests the options-screen slider, built from two PNG pictures the fixture writes and driven
 * through the game's real tick, with the script screen calling Manage each tick and recording its
 * result. Value runs from 0 to 100 across the bar less its margins. The cases trace how the
 * pointer maps to a value, the band where the pointer counts as over the bar, the rules for a held
 * button, clamping, drawing and a missing picture.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "ui/slider.h"
#include "widget_fixture.h"

namespace {

using widgettest::Rgb;

// The options screen's slider: a 200 x 20 bar at (346, 118) with 22-pixel
// margins and a 10 x 20 marker.
class SliderTest : public widgettest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The marker is painted in the hover colour so that its drawn pixels can be told from the
        // bar's.
        Picture("graphics/slider.png", 200, 20, kNormal);
        Picture("graphics/marker.png", 10, 20, kHover);
        slider_ = TSlider::CreateSpecial("slider", "marker", 346, 118, 22, "musicslider", 0);
        // Every tick appends Manage's result, so tests can compare the whole sequence of answers.
        screen_.logic = [this] { results_.push_back(slider_->Manage()); };
    }

    std::unique_ptr<TSlider> slider_;
    std::vector<int> results_;
};

TEST_F(SliderTest, StartsAtFiftyWithItsMarkerCentredOnTheValue)
{
    EXPECT_EQ(slider_->name, "MUSICSLIDER");
    EXPECT_EQ(slider_->Value, 50);
    EXPECT_EQ(slider_->w, 200);
    // 346 + 22 + 156 × 0.5 − 5
    EXPECT_EQ(slider_->DotX, 441);
    EXPECT_EQ(slider_->DotY, 118);
}

TEST_F(SliderTest, HeldButtonSetsTheValueFromThePointer)
{
    struct Case {
        int x;
        int value;
    };
    // The usable width is 200 − 2 × 22 = 156, starting at x 368, and the value rounds to the
    // nearest whole number: 447 gives (447 − 368) / 156 × 100 ≈ 50.6, so 51. Points inside the
    // band but outside the margins clamp to 0 or 100.
    const Case cases[] = {
        {337, 0},  {346, 0},  {368, 0},   {369, 1},   {446, 50}, {447, 51},
        {523, 99}, {524, 100}, {545, 100}, {555, 100},
    };
    // This first tick makes the button be seen as held before any case runs.
    headless_.system.PushMouseDown(1);
    Tick();
    for (const Case& c : cases) {
        // Resetting to 37, a value no case expects, shows that each case sets the value itself.
        slider_->SetValue(37);
        results_.clear();
        MoveTo(c.x, 125);
        Tick();
        EXPECT_EQ(results_, (std::vector<int>{1})) << "x " << c.x;
        EXPECT_EQ(slider_->Value, c.value) << "x " << c.x;
    }
}

TEST_F(SliderTest, ThePointerMustBeWithinTheSlackBand)
{
    struct Case {
        int x, y;
        int over;
    };
    // Over means x from 336 to 555 (10 pixels left of the bar, 9 past its end at 546) and y from
    // 118 to 137, the bar's own height.
    const Case cases[] = {
        {336, 125, 1}, {335, 125, 0}, {555, 125, 1}, {556, 125, 0},
        {400, 118, 1}, {400, 117, 0}, {400, 137, 1}, {400, 138, 0},
    };
    headless_.system.PushMouseDown(1);
    Tick();
    for (const Case& c : cases) {
        results_.clear();
        MoveTo(c.x, c.y);
        Tick();
        EXPECT_EQ(slider_->MouseOver, c.over) << c.x << ", " << c.y;
        EXPECT_EQ(results_, (std::vector<int>{c.over})) << c.x << ", " << c.y;
    }
}

TEST_F(SliderTest, ExtraHeightCountsAsOverTheBar)
{
    // BorderY widens the band upward, moving its top to 118 − 5 = 113.
    slider_->BorderY = 5;
    MoveTo(400, 113);
    headless_.system.PushMouseDown(1);
    Tick();
    EXPECT_EQ(slider_->MouseOver, 1);
    MoveTo(400, 112);
    Tick();
    EXPECT_EQ(slider_->MouseOver, 0);
}

TEST_F(SliderTest, DraggingPastTheBandFreezesTheValue)
{
    MoveTo(446, 125);
    headless_.system.PushMouseDown(1);
    Tick();
    MoveTo(500, 125);
    Tick();
    // (500 − 368) / 156 × 100 ≈ 84.6, which rounds to 85.
    EXPECT_EQ(slider_->Value, 85);
    MoveTo(546 + 11, 125);
    Tick(3);
    // The press and the move to 500 each give 1. Once the pointer is outside the band, Manage
    // returns 0 and the value stays where it was.
    EXPECT_EQ(results_, (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(slider_->Value, 85);
}

TEST_F(SliderTest, OnlyAHeldButtonMovesItAndAnyButtonDoes)
{
    MoveTo(400, 125);
    Tick(2);
    EXPECT_EQ(results_, (std::vector<int>{0, 0}));
    EXPECT_EQ(slider_->MouseOver, 1);
    EXPECT_EQ(slider_->Value, 50);
    // Button 2 counts as well: x 400 maps to (400 − 368) / 156 × 100 ≈ 20.5, which rounds to 21.
    headless_.system.PushMouseDown(2);
    Tick();
    EXPECT_EQ(slider_->Value, 21);
    EXPECT_EQ(results_.back(), 1);
    EXPECT_EQ(Game->Mouse.mh, 1) << "the slider consumes no click";
    headless_.system.PushMouseUp(2);
    Tick();
    EXPECT_EQ(results_.back(), 0);
}

TEST_F(SliderTest, ATapNeverSeenHeldSetsTheValueOnce)
{
    MoveTo(400, 125);
    headless_.system.PushMouseDown(1);
    // Down and up land in the same tick, so the button is never seen held, yet the value is still
    // set once.
    headless_.system.PushMouseUp(1);
    Tick();
    EXPECT_EQ(Game->Mouse.mb, 0) << "the button was let go within the tick";
    EXPECT_EQ(slider_->Value, 21);
    EXPECT_EQ(results_, (std::vector<int>{1}));
    MoveTo(500, 125);
    Tick();
    EXPECT_EQ(slider_->Value, 21);
    EXPECT_EQ(results_.back(), 0);
}

TEST_F(SliderTest, ValuesAreLimitedAndAnInactiveSliderDoesNothing)
{
    slider_->SetValue(150);
    EXPECT_EQ(slider_->Value, 100);
    EXPECT_EQ(slider_->DotX, 346 + 22 + 156 - 5);
    slider_->SetValue(-5);
    EXPECT_EQ(slider_->Value, 0);
    // With active cleared, Manage returns 0 and leaves the value, and Draw returns 0 without
    // drawing anything.
    slider_->active = 0;
    MoveTo(446, 125);
    headless_.system.PushMouseDown(1);
    Tick();
    EXPECT_EQ(results_, (std::vector<int>{0}));
    EXPECT_EQ(slider_->Value, 0);
    DrawOn({0, 0, 0}, [&] { EXPECT_EQ(slider_->Draw(), 0); });
    EXPECT_EQ(Pixel(350, 125), (Rgb{0, 0, 0}));
}

TEST_F(SliderTest, DrawsTheBarAndTheMarkerAtTheValue)
{
    slider_->SetValue(100);
    DrawOn({0, 0, 0}, [&] { slider_->Draw(); });
    // At value 100 the marker spans x 519 to 528, covering 525, while the middle of the bar shows
    // the bar colour again.
    EXPECT_EQ(Pixel(350, 125), kNormal);
    EXPECT_EQ(Pixel(525, 125), kHover);
    EXPECT_EQ(Pixel(441, 125), kNormal) << "the marker has left the middle";
}

TEST_F(SliderTest, AMissingPictureIsFatal)
{
    // No graphics/noslider.png was written, so creation throws.
    EXPECT_THROW(TSlider::CreateSpecial("noslider", "marker", 0, 0, 0, "x", 0), RuntimeError);
}

}  // namespace
