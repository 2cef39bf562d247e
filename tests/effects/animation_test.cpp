/*
 * Drives TAnimation and TSineCounter by hand under GameFixture, with Delta at 1 so each Manage
 * call is one tick of 5 ms, which makes 500 ms equal to 100 ticks. The tests read counters, ratios
 * and frames after known tick counts to pin down how timers end, how phases chain, and how
 * zero-length and sub-tick phases read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/globals.h"
#include "effects/animation.h"
#include "effects/sine_counter.h"
#include "effects/slide_line.h"
#include "support/game_fixture.h"

namespace {

class AnimationTest : public testsupport::GameFixture {
protected:
    // Runs `ticks` whole ticks and returns how many of them reported a phase end.
    int Run(TAnimation& a, int ticks)
    {
        // Fixed at 1 so tick counts map straight to milliseconds.
        Delta = 1.0f;
        int ends = 0;
        for (int i = 0; i < ticks; ++i) ends += a.Manage();
        return ends;
    }
};

TEST_F(AnimationTest, ForwardTimerRunsFromOneToZeroAndStops)
{
    TAnimation a = TAnimation::Create(500, 0, 0, 0);
    EXPECT_EQ(a.Active, 0);
    a.Start();
    // At 5 ms a tick, 500 ms loads the counter with 100.
    EXPECT_FLOAT_EQ(a.Counter, 100.0f);
    EXPECT_EQ(Run(a, 50), 0);
    // With half the ticks gone the ratio is 0.5, and both eased readings then give 0.7071.
    EXPECT_FLOAT_EQ(a.GetRatio(), 0.5f);
    EXPECT_NEAR(a.GetRatioSine(), 0.7071f, 1e-4);
    EXPECT_NEAR(a.GetRatioInvSine(), 0.7071f, 1e-4);
    EXPECT_EQ(Run(a, 49), 0);
    // Manage returns 1 only on the tick the counter reaches zero, and a plain timer then turns
    // inactive and finished.
    EXPECT_EQ(a.Manage(), 1);  // the 100th tick
    EXPECT_EQ(a.Active, 0);
    EXPECT_EQ(a.Finished, 1);
}

TEST_F(AnimationTest, EndStatesOfLeaveActiveReverseAndCycle)
{
    TAnimation held = TAnimation::Create(500, 1, 0, 0);
    held.Start();
    Run(held, 100);
    EXPECT_EQ(held.Active, 1);
    EXPECT_FLOAT_EQ(held.GetRatio(), 0.0f);
    EXPECT_FLOAT_EQ(held.GetRatioInv(), 1.0f);

    TAnimation reversed = TAnimation::Create(500, 1, 1, 0);
    reversed.Start();
    EXPECT_FLOAT_EQ(reversed.GetRatio(), 0.0f);
    Run(reversed, 101);
    EXPECT_EQ(reversed.Finished, 1);
    EXPECT_FLOAT_EQ(reversed.GetRatio(), 1.0f);

    // A cycling timer reloads after each end: 100 ticks over a 10-tick length give ten ends, and
    // it never finishes.
    TAnimation cycling = TAnimation::Create(50, 0, 0, 1);  // 10 ticks
    cycling.Start();
    EXPECT_EQ(Run(cycling, 100), 10);
    EXPECT_EQ(cycling.Finished, 0);
    EXPECT_EQ(cycling.Active, 1);
}

TEST_F(AnimationTest, PhasesEndOneAfterAnotherWithoutCarryOver)
{
    // The 0 ms phase ends on the first tick, then 600 ms take a full 120 ticks and 500 ms take
    // 100, with no spare time carried over.
    TAnimation a = TAnimation::Create(0, 0, 0, 0);
    a.AddPhase(600);
    a.AddPhase(500);
    a.Start();
    EXPECT_EQ(a.Manage(), 1);
    EXPECT_EQ(a.CurrentPhase, 1);
    EXPECT_EQ(Run(a, 119), 0);
    EXPECT_EQ(a.Manage(), 1);
    EXPECT_EQ(a.CurrentPhase, 2);
    EXPECT_EQ(Run(a, 99), 0);
    EXPECT_EQ(a.Manage(), 1);
    EXPECT_EQ(a.Finished, 1);

    // Start on a running forward timer keeps its counter, rewinds the phase.
    TAnimation b = TAnimation::Create(500, 0, 0, 0);
    b.AddPhase(500);
    b.Start();
    // 130 ticks are 100 for the first phase and 30 into the second.
    Run(b, 130);
    EXPECT_EQ(b.CurrentPhase, 1);
    const float counter = b.Counter;
    b.Start();
    EXPECT_EQ(b.CurrentPhase, 0);
    EXPECT_FLOAT_EQ(b.Counter, counter);
}

// A wait of 0 ms (the first of a row of staggered lines) is drawn before any
// tick has ended it: it must read as over, not divide by its zero length.
TEST_F(AnimationTest, ZeroLengthPhaseReadsAsOverBeforeItsFirstTick)
{
    TAnimation forward = TAnimation::Create(0, 0, 0, 0);
    forward.AddPhase(600);
    forward.Start();
    // Before any tick, a 0 ms phase already reads as over: 0 forward and 1 reversed.
    EXPECT_FLOAT_EQ(forward.GetRatio(), 0.0f);
    TAnimation reversed = TAnimation::Create(0, 0, 1, 0);
    reversed.Start();
    EXPECT_FLOAT_EQ(reversed.GetRatio(), 1.0f);

    TSlideLine line;
    line.InitLine("", -570, 165, -570, 165, 0);
    line.AddPhaseSpecial(-570, 165, 150, 165, 600);
    line.Start();
    EXPECT_FLOAT_EQ(line.GetX(), -570.0f);
    EXPECT_FLOAT_EQ(line.GetY(), 165.0f);
}

TEST_F(AnimationTest, PhasesBeyondTheLimitAreRefused)
{
    TAnimation a = TAnimation::Create(5, 0, 0, 0);
    for (int i = 0; i < 80; ++i) a.AddPhase(5);
    EXPECT_EQ(a.TotalPhases, TAnimation::MAX_PHASES);
}

TEST_F(AnimationTest, AnimFrameFollowsTheCounterDirection)
{
    TAnimation a = TAnimation::Create(500, 0, 0, 0);
    a.Start();
    // 60 of 100 ticks is 0.6 of four frames, which truncates to 2.
    EXPECT_EQ(a.GetAnimFrame(4), 0);
    Run(a, 60);
    EXPECT_EQ(a.GetAnimFrame(4), 2);
    TAnimation r = TAnimation::Create(500, 1, 1, 0);
    r.Start();
    Run(r, 101);
    EXPECT_EQ(r.GetAnimFrame(4), 3);  // a ratio of 1 is clamped to the last frame
}

TEST_F(AnimationTest, PhasesShorterThanATickGiveFiniteRatiosAndTheLastFrame)
{
    struct Case {
        int ms;
        int reverse;
        float ratio;  // right after Start
    } cases[] = {{0, 0, 0.0f}, {0, 1, 1.0f}, {3, 0, 1.0f}, {3, 1, 0.0f}};
    // 3 ms is under one tick, so forward still reads 1 and reversed reads 0, yet both show the
    // last frame and end on the first tick.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ms << " ms, reverse " << c.reverse);
        TAnimation a = TAnimation::Create(c.ms, 0, c.reverse, 0);
        a.Start();
        EXPECT_FLOAT_EQ(a.GetRatio(), c.ratio);
        EXPECT_TRUE(std::isfinite(a.GetRatioInvSine180()));
        EXPECT_EQ(a.GetAnimFrame(4), 3);
        EXPECT_EQ(a.Manage(), 1) << "ends at the first tick";
    }
}

TEST_F(AnimationTest, SineCounterWrapsOncePerTick)
{
    TSineCounter s;
    // From 359 a step of 3 reaches 362, which the 360 range wraps to 2; ratio is then the sine of
    // 2 degrees.
    s.Init(0, 360, 3);
    s.SetCounter(359);
    Delta = 1.0f;
    s.Manage();
    EXPECT_FLOAT_EQ(s.Counter, 2.0f);
    EXPECT_NEAR(s.ratio, std::sin(2.0 * 3.14159265358979 / 180.0), 1e-6);
    TSineCounter back;
    back.Init(0, 360, -5);
    back.Manage();
    EXPECT_FLOAT_EQ(back.Counter, 355.0f);
}

}  // namespace
