/*
 * Checks where the menu screens lead and how they look while shown. A table of Way entries gives,
 * for each screen and each button name or Escape, the screen that should follow. The first test
 * clicks the button or presses the key, checks the destination and the fade-out, reads the music
 * volume halfway through the fade, and runs the change to its end. The second test checks that
 * each menu screen installs MouseSparkles as the pointer's particle function and swings its
 * header's glow between 0 and 0.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/game.h"
#include "effects/particle.h"
#include "game/menu_screens.h"
#include "game/screens.h"
#include "platform/headless/fake_audio.h"
#include "support/world.h"
#include "ui/sprite.h"

namespace {

using menutest::kEscape;

// Where each button of the menu screens leads, and Escape ("" as button).
struct Way {
    // Points at the program-wide screen pointer and is read only when the test runs, so it sees
    // screens created after the table.
    TScreen** from;
    const char* button;
    TScreen** to;  // null: the exit screen, which ends the game
};

const Way kWays[] = {
    {&TitleScreen, "play", &PlayScreen},
    {&TitleScreen, "help", &HelpScreen},
    {&TitleScreen, "options", &OptionsScreen},
    {&TitleScreen, "highscore", &HighScoreScreen},
    {&TitleScreen, "exit", nullptr},
    {&TitleScreen, "", nullptr},
    {&OptionsScreen, "ok", &TitleScreen},
    {&OptionsScreen, "", &TitleScreen},
    {&HelpScreen, "ok", &TitleScreen},
    {&HelpScreen, "", &TitleScreen},
    {&HighScoreScreen, "ok", &TitleScreen},
    {&HighScoreScreen, "", &TitleScreen},
};

float MusicChannelVolume()
{
    // Gives the FakeChannel's volume, or -1 when the music channel is not a FakeChannel, which
    // makes the float comparisons fail.
    auto* channel = dynamic_cast<platform::FakeChannel*>(Game->MusicChannel.get());
    return channel != nullptr ? channel->Volume() : -1.0f;
}

TEST(MenuNavigation, EveryButtonAndEscapeLeadWhereTheyShould)
{
    // The ways that end the game (or lead to a screen not built yet) need a
    // world each; the others share one.
    std::unique_ptr<testsupport::World> shared;
    for (const Way& way : kWays) {
        std::unique_ptr<testsupport::World> own;
        // A way that ends the game, or whose target screen is still null, gets a world of its own
        // because it leaves the game ended; the other ways reuse one world, created the first time
        // it is needed.
        if (way.to == nullptr || *way.to == nullptr) {
            own = std::make_unique<testsupport::World>();
        } else if (!shared) {
            shared = std::make_unique<testsupport::World>();
        }
        testsupport::World& world = own ? *own : *shared;
        menutest::Show(world, *way.from);
        SCOPED_TRACE((*way.from)->name + " " + (*way.button ? way.button : "Escape"));
        ASSERT_EQ(Game->CurrentTScreen, *way.from);
        // MusicVolume is a percentage, so 45 gives a channel volume of 0.45.
        const float fullVolume = static_cast<float>(Game->MusicVolume) / 100.0f;
        ASSERT_FLOAT_EQ(MusicChannelVolume(), fullVolume);

        if (*way.button)
            menutest::ClickButton(world, menutest::CurrentMenu(), way.button);
        else
            world.Key(kEscape);

        // A null target means the exit screen is expected as the destination.
        TScreen* expected = way.to != nullptr ? *way.to : &Game->ExitScreen;
        EXPECT_EQ(Game->DestinationTScreen, expected);
        EXPECT_TRUE(Game->GameFade.Active && Game->GameFade.Out);

        // Halfway through the fade-out the music is at half its volume when
        // the game ends, untouched otherwise.
        menutest::RunLogic(world, 240);
        if (way.to == nullptr)
            EXPECT_NEAR(MusicChannelVolume(), fullVolume / 2, 0.03f);
        else
            EXPECT_FLOAT_EQ(MusicChannelVolume(), fullVolume);

        // ThroughChange runs 1200 ms of logic and returns -1 once MainLogicLoop reports that the
        // game ended.
        const int result = menutest::ThroughChange(world);
        if (way.to == nullptr) {
            EXPECT_EQ(result, -1) << "the game did not end";
        } else {
            EXPECT_NE(result, -1);
            EXPECT_EQ(Game->CurrentTScreen, expected);
        }
    }
}

TEST(MenuScreens, EachTrailsSparklesBehindThePointerAndPulsesItsHeadersGlow)
{
    testsupport::World world;
    for (TScreen* screen : {OptionsScreen, HelpScreen, HighScoreScreen, TitleScreen}) {
        SCOPED_TRACE(screen->name);
        // Cleared first, so the check below proves that Show set the function and it was not left
        // over from an earlier screen.
        Game->Mouse.ParticleFunc = nullptr;
        menutest::Show(world, screen);
        // target returns null unless the std::function holds exactly a plain void() function
        // pointer, so a lambda would fail the check that follows.
        const auto* trail = Game->Mouse.ParticleFunc.target<void (*)()>();
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(*trail, &MouseSparkles);

        // The glow swings between 0 and 0.5 and back, on and on.
        ASSERT_NE(screen->Header, nullptr);
        float low = 1, high = 0;
        // 400 runs of 5 ms give two seconds of logic, sampled after each run to find the lowest
        // and highest glow.
        for (int tick = 0; tick < 400; ++tick) {
            menutest::RunLogic(world, 5);
            low = std::min(low, screen->Header->Glow);
            high = std::max(high, screen->Header->Glow);
        }
        EXPECT_GE(low, 0.0f);
        EXPECT_LT(low, 0.05f);
        EXPECT_GT(high, 0.45f);
        EXPECT_LE(high, 0.5f);
    }
}

}  // namespace
