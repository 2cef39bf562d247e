/*
 * Checks the title screen in a headless world. The first test settles on the title, notes the
 * looping track cued on the music channel, and clears the recorded audio calls. It then goes to
 * the help, options, highscore and play screens and back. Afterwards the same track must still be
 * cued and playing, with only volume changes recorded on its channel. The second test checks where
 * the menu's buttons sit, then finds the version line by comparing the drawn frame with the bare
 * title background in the bottom-right strip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/version.h"
#include "core/game.h"
#include "game/menu_screens.h"
#include "game/screens.h"
#include "platform/headless/fake_audio.h"
#include "platform/headless/headless_graphics.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "support/world.h"
#include "ui/menu.h"

namespace {

using platform::AudioCall;

platform::FakeChannel* MusicChannel()
{
    // Yields null when the game's music channel is not the headless fake, which the assertion at
    // the start of the first test catches before any dereference.
    return dynamic_cast<platform::FakeChannel*>(Game->MusicChannel.get());
}

TEST(TitleScreen, MusicStartsWithTheFirstTitleScreenAndPlaysOnAcrossScreens)
{
    testsupport::World world;
    menutest::Settle(world);
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    EXPECT_EQ(Game->MusicFileName, "music.ogg");
    ASSERT_NE(MusicChannel(), nullptr);
    ASSERT_NE(MusicChannel()->CuedSound(), nullptr);
    EXPECT_TRUE(MusicChannel()->CuedSound()->Looping());
    EXPECT_TRUE(MusicChannel()->Playing());

    const platform::FakeSound* track = MusicChannel()->CuedSound();
    // Cleared here so that the later check sees only calls made by the screen changes, not those
    // from the start-up that cued the track.
    world.audio.ClearCalls();
    for (const char* button : {"help", "options", "highscore"}) {
        menutest::ClickButton(world, menutest::CurrentMenu(), button);
        menutest::ThroughChange(world);
        ASSERT_NE(Game->CurrentTScreen, TitleScreen) << button;
        menutest::ClickButton(world, menutest::CurrentMenu(), "ok");
        menutest::ThroughChange(world);
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen) << button;
    }
    // The board selection, left with Escape, lets it play on as well.
    menutest::ClickButton(world, menutest::CurrentMenu(), "play");
    menutest::ThroughChange(world);
    ASSERT_EQ(Game->CurrentTScreen, PlayScreen);
    world.Key(menutest::kEscape);
    menutest::ThroughChange(world);
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    // Coming back to the title neither reloads nor restarts the track.
    EXPECT_EQ(MusicChannel()->CuedSound(), track);
    for (const AudioCall& call : world.audio.Calls()) {
        if (call.channel == MusicChannel()->Id()) {
            // A stop or a new cue on the music channel fails here; volume changes between screens
            // are allowed.
            EXPECT_TRUE(call.kind == AudioCall::Kind::SetVolume) << static_cast<int>(call.kind);
        }
    }
    EXPECT_TRUE(MusicChannel()->Playing());
}

TEST(TitleScreen, ButtonsAreCentredBelowTheMiddleAndTheVersionEndsAt790)
{
    testsupport::World world;
    world.MoveTo(100, 100);
    menutest::Settle(world);
    const TMenu& menu = menutest::CurrentMenu();
    ASSERT_EQ(menu.Items.size(), 5u);
    // Starting top at 600 and bottom at 0 lets the first button set both, so the midpoint spans
    // exactly the buttons' extent.
    int top = 600, bottom = 0;
    for (const auto& button : menu.Items) {
        EXPECT_NEAR(button->x + static_cast<float>(button->w) / 2, 400.0f, 1.0f) << button->name;
        top = std::min(top, static_cast<int>(button->y));
        bottom = std::max(bottom, static_cast<int>(button->y) + button->h);
    }
    EXPECT_NEAR((top + bottom) / 2, 350, 2);

    // Where the frame differs from the bare background in the bottom-right
    // corner is the version line: it ends at x 790 (its shadow 2 pixels
    // further) and is as wide as "Version " and the build's version in the
    // 18-pixel font.
    const auto& background = dynamic_cast<const platform::HeadlessImage&>(*ImageBank1->Find("titlescreen")->image);
    // Starting left at 800 and right at -1 lets the first differing pixel set both; rows must
    // exceed 5 so that a few stray pixels are not taken for the text.
    int left = 800, right = -1, rows = 0;
    for (int y = 560; y < 600; ++y) {
        bool any = false;
        for (int x = 500; x < 800; ++x) {
            const uint8_t* expected = background.Frame(0).At(x, y);
            const testsupport::Rgb drawn = world.Pixel(x, y);
            if (drawn != testsupport::Rgb{expected[0], expected[1], expected[2]}) {
                left = std::min(left, x);
                right = std::max(right, x);
                any = true;
            }
        }
        rows += any;
    }
    ASSERT_GT(rows, 5);
    EXPECT_GE(right, 786);
    EXPECT_LE(right, 792);
    SetImageFont(Font18);
    // Measured in Font18, set on the line above, so the line's left edge should lie within 3
    // pixels of 790 minus this width.
    const int width = TextWidth(GameText->FindString("Version") + kOrielwynVersion);
    EXPECT_NEAR(left, 790 - width, 3);
}

}  // namespace
