/*
 * Tests the game's fade through GameFixture, which supplies Game, Delta and a headless graphics
 * device. A fade starts with Init and advances on each Manage by Delta until Manage returns
 * nonzero; GetDone then reports the end once. The tests cover its length and ratio, and that a
 * second Init is ignored while it runs. They also cover input cutting it short, finishing at once
 * with fades off, its closing black frame, music volume and the drawn veil.
 */
#include <gtest/gtest.h>

#include "platform/headless/fake_audio.h"
#include "support/game_fixture.h"

namespace {

class GameFadeTest : public testsupport::GameFixture {
protected:
    TGameFade& fade() { return Game->GameFade; }
    // Runs ticks of Delta 1 until the fade ends; returns how many it took.
    int TicksToEnd()
    {
        Delta = 1.0f;
        // The cap of 10000 ticks makes a fade that never ends fail with -1 rather than hang.
        for (int i = 1; i <= 10000; ++i)
            if (fade().Manage() != 0) return i;
        return -1;
    }
};

TEST_F(GameFadeTest, FiveHundredMillisecondsAreOneHundredTicks)
{
    // 500 ms gives Length 100, so at Delta 1 a tick stands for 5 ms. A fade-out starts at Ratio 1
    // and reaches 0 after exactly 100 Manage calls.
    ASSERT_EQ(fade().Init(500, 1, nullptr, 1), 1);
    EXPECT_EQ(fade().Length, 100);
    EXPECT_EQ(fade().Ratio, 1.0f);
    EXPECT_EQ(TicksToEnd(), 100);
    EXPECT_EQ(fade().Ratio, 0.0f);
    EXPECT_EQ(fade().GetDone(), 1);
    EXPECT_EQ(fade().GetDone(), 0) << "GetDone reports once";
}

TEST_F(GameFadeTest, RatioFollowsTheCounterBothWays)
{
    struct Case {
        int out;
        float counter;
        float ratio;
    };
    // With out 1 the ratio is one minus Counter over Length, and with out 0 it is Counter over
    // Length, clamped. Counter 25 gives 0.75 out and 0.25 in, and 150 clamps to 0 out and 1 in.
    for (const Case c : {Case{0, 25, 0.25f}, Case{1, 25, 0.75f}, Case{0, 150, 1.0f}, Case{1, 150, 0.0f}}) {
        // Active is cleared first because Init ignores a call while a fade runs.
        fade().Active = 0;
        fade().Init(500, c.out, nullptr, 0);
        fade().Counter = c.counter;
        fade().CalcRatio();
        EXPECT_FLOAT_EQ(fade().Ratio, c.ratio) << "out " << c.out << " counter " << c.counter;
    }
}

TEST_F(GameFadeTest, SecondInitWhileRunningIsIgnored)
{
    fade().Init(500, 1, nullptr, 1);
    Delta = 1.0f;
    fade().Manage();
    // The second Init returns 0 and leaves the first fade's Length, Out and single tick of Counter
    // untouched.
    EXPECT_EQ(fade().Init(1000, 0, nullptr, 0), 0);
    EXPECT_EQ(fade().Length, 100);
    EXPECT_EQ(fade().Out, 1);
    EXPECT_FLOAT_EQ(fade().Counter, 1.0f);
}

TEST_F(GameFadeTest, AnyKeyOrClickCutsItShort)
{
    for (int input = 0; input < 2; ++input) {
        fade().Init(500, 1, nullptr, 1);
        if (input == 0)
            RecordKeyDown(40);
        else
            Game->Mouse.Press(2);
        // Input ends the fade within that Manage, which returns -1 and clears Active.
        EXPECT_EQ(fade().Manage(), -1);
        EXPECT_EQ(fade().Active, 0);
        EXPECT_EQ(fade().GetDone(), 1);
    }
}

TEST_F(GameFadeTest, WithFadesOffItFinishesAtOnceWithoutABlackFrame)
{
    // With Fade at 0, Init finishes the fade at once and flips no frame.
    Game->Fade = 0;
    headless_.graphics.OpenWindow(800, 600);
    const int flips = headless_.graphics.FlipCount();
    fade().Init(500, 1, nullptr, 1);
    EXPECT_EQ(fade().Active, 0);
    EXPECT_EQ(fade().GetDone(), 1);
    EXPECT_EQ(headless_.graphics.FlipCount(), flips);
}

TEST_F(GameFadeTest, FadeOutEndsOnABlackFrame)
{
    headless_.graphics.OpenWindow(800, 600);
    headless_.graphics.SetClsColor(0, 0, 0);
    const int flips = headless_.graphics.FlipCount();
    fade().Init(500, 1, nullptr, 1);
    TicksToEnd();
    // Exactly one more flip, with LastFlipSync true, ends a fade-out.
    EXPECT_EQ(headless_.graphics.FlipCount(), flips + 1);
    EXPECT_TRUE(headless_.graphics.LastFlipSync());
}

TEST_F(GameFadeTest, MusicChannelFollowsTheRatioScaledByTheVolume)
{
    platform::FakeAudioDevice audio(headless_.clock);
    auto channel = audio.AllocChannel();
    Game->MusicVolume = 80;
    fade().Init(500, 1, channel, 1);
    Delta = 1.0f;
    for (int i = 0; i < 50; ++i) fade().Manage();
    auto* fake = dynamic_cast<platform::FakeChannel*>(channel.get());
    ASSERT_NE(fake, nullptr);
    // After 50 of 100 ticks the ratio is 0.5, scaled by MusicVolume 80 read as 0.8, so 0.4.
    EXPECT_NEAR(fake->Volume(), 0.5f * 0.8f, 1e-5);
    TicksToEnd();
    EXPECT_FLOAT_EQ(fake->Volume(), 0.0f);
}

TEST_F(GameFadeTest, VeilIsDrawnOnlyWhileRunning)
{
    headless_.graphics.OpenWindow(800, 600);
    headless_.graphics.SetClsColor(255, 255, 255);
    headless_.graphics.Cls();
    fade().Init(500, 0, nullptr, 0);  // fade-in: starts black
    fade().Draw();
    // A fade-in's veil at Ratio 0 turns the white centre pixel black. After Finish, Draw leaves
    // the pixel white.
    EXPECT_EQ(headless_.graphics.ReadPixels(400, 300, 1, 1).At(0, 0)[0], 0);
    fade().Finish();
    headless_.graphics.Cls();
    fade().Draw();
    EXPECT_EQ(headless_.graphics.ReadPixels(400, 300, 1, 1).At(0, 0)[0], 255);
}

}  // namespace
