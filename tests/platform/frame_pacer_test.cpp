#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_pacer.h"

namespace {

using Nanos = platform::FramePacer::Nanos;
constexpr Nanos kMs = 1000000;

// A simulated display loop on a fake clock: each frame takes `work` to draw
// and the flip takes `flip`; the pacer's sleeps move the clock.
struct Loop {
    Nanos now = 0;
    Nanos slept = 0;
    std::vector<Nanos> frameStarts;
    platform::FramePacer pacer{[this] { return now; }, [this](Nanos ns) {
                                   now += ns;
                                   slept += ns;
                               }};

    void Run(int frames, Nanos work, Nanos flip, bool sync = true)
    {
        for (int i = 0; i < frames; ++i) {
            frameStarts.push_back(now);
            now += work;
            pacer.BeforeFlip();
            now += flip;
            pacer.AfterFlip(sync);
        }
    }
};

TEST(FramePacerTest, FlipsThatReturnAtOnceGetPacedToTheRefreshRate)
{
    Loop loop;
    loop.Run(platform::FramePacer::kEarlyFramesToPace - 1, 1 * kMs, 0);
    EXPECT_FALSE(loop.pacer.Pacing());  // not yet sure the display cannot wait
    EXPECT_EQ(loop.slept, 0);
    loop.Run(200, 1 * kMs, 0);
    EXPECT_TRUE(loop.pacer.Pacing());
    // Once pacing, frames start one period apart: 60 Hz, not 1000.
    const size_t n = loop.frameStarts.size();
    const Nanos period = 1000000000 / 60;
    for (size_t i = n - 100; i < n; ++i) EXPECT_EQ(loop.frameStarts[i] - loop.frameStarts[i - 1], period);
}

TEST(FramePacerTest, FramesThatTakeMostOfAPeriodAreStillHeldToTheRate)
{
    // Drawing takes 10 ms, the flip returns at once: 100 frames a second
    // unless paced.
    Loop loop;
    loop.Run(100, 10 * kMs, 0);
    EXPECT_TRUE(loop.pacer.Pacing());
    const size_t n = loop.frameStarts.size();
    EXPECT_EQ(loop.frameStarts[n - 1] - loop.frameStarts[n - 2], 1000000000 / 60);
}

TEST(FramePacerTest, AWaitingDisplayIsNeverSlowedDown)
{
    Loop loop;
    loop.pacer.SetRefreshRate(75);
    // The flip blocks until the blank: work plus flip make a whole period.
    loop.Run(300, 3 * kMs, 1000000000 / 75 - 3 * kMs);
    EXPECT_FALSE(loop.pacer.Pacing());
    EXPECT_EQ(loop.slept, 0);
    // A slow game (three periods a frame) is not paced either.
    loop.Run(50, 40 * kMs, 0);
    EXPECT_EQ(loop.slept, 0);
}

TEST(FramePacerTest, UnsyncedFlipsRunFreeAndLateFramesDoNotRushToCatchUp)
{
    Loop loop;
    loop.pacer.SetDisplayCannotWait(true);
    loop.Run(100, 1 * kMs, 0, false);
    EXPECT_EQ(loop.slept, 0);

    loop.pacer.SetRefreshRate(50);
    loop.Run(3, 1 * kMs, 0);
    EXPECT_EQ(loop.frameStarts.back() - loop.frameStarts[loop.frameStarts.size() - 2], 20 * kMs);
    // One stall of 100 ms, then fast frames again: the next frames keep a
    // 20 ms rhythm from the stall on, none comes early to make up for it.
    loop.Run(1, 100 * kMs, 0);
    loop.Run(5, 1 * kMs, 0);
    const size_t n = loop.frameStarts.size();
    for (size_t i = n - 4; i < n; ++i) EXPECT_EQ(loop.frameStarts[i] - loop.frameStarts[i - 1], 20 * kMs);
}

TEST(FramePacerTest, PacingStopsWhenTheDisplayStartsWaitingItself)
{
    // A hidden window's flips return at once; shown again, they wait.
    Loop loop;
    loop.Run(50, 1 * kMs, 0);
    ASSERT_TRUE(loop.pacer.Pacing());
    const Nanos period = 1000000000 / 60;
    loop.Run(1, 1 * kMs, period - 1 * kMs);
    EXPECT_FALSE(loop.pacer.Pacing());
    const Nanos sleptBefore = loop.slept;
    loop.Run(100, 1 * kMs, period - 1 * kMs);
    EXPECT_FALSE(loop.pacer.Pacing());
    EXPECT_EQ(loop.slept, sleptBefore);
    // A display that refused vsync outright stays paced: its flips never
    // wait, however long one takes.
    loop.pacer.SetDisplayCannotWait(true);
    loop.Run(5, 1 * kMs, period);
    EXPECT_TRUE(loop.pacer.Pacing());
}

TEST(FramePacerTest, ResetForgetsAnEarlierVerdict)
{
    Loop loop;
    loop.Run(50, 1 * kMs, 0);
    ASSERT_TRUE(loop.pacer.Pacing());
    loop.pacer.Reset();
    EXPECT_FALSE(loop.pacer.Pacing());
}

}  // namespace
