#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

class FixedRateLogicTest : public testsupport::GameFixture {
protected:
    TFixedRateLogic& timer() { return Game->FixedRateLogic; }

    // Runs `frames` frames of the given lengths (cycled) and returns the
    // ticks owed by the last.
    double Run(std::initializer_list<int> lengths, int frames)
    {
        double last = 0;
        int i = 0;
        while (i < frames) {
            for (int ms : lengths) {
                if (i++ >= frames) break;
                headless_.clock.Advance(ms);
                timer().Calc();
                last = timer().NumTicks;
            }
        }
        return last;
    }
};

TEST_F(FixedRateLogicTest, SteadySixtyHertzSettlesNearThreeAndAThirdTicks)
{
    double total = 0;
    int runs = 0;
    for (int i = 0; i < 300; ++i) {
        headless_.clock.Advance(i % 3 == 0 ? 16 : 17);
        timer().Calc();
        if (i >= 100) {
            EXPECT_NEAR(timer().NumTicks, 50.0 / 3.0 / 5.0, 0.1);
            total += timer().NumTicks;
            ++runs;
        }
    }
    EXPECT_NEAR(total / runs, 3.33, 0.02);
}

TEST_F(FixedRateLogicTest, StallOwesAtMostTenTicks)
{
    Run({16}, 60);
    headless_.clock.Advance(200);
    timer().Calc();
    EXPECT_EQ(timer().TmpMS, 50);
    // Averaged with the 16 ms history the stall cannot exceed the clamp.
    EXPECT_LE(timer().NumTicks, 10.0);

    // In the warm-up the clamped raw time is used: exactly 10 ticks.
    timer().Init();
    headless_.clock.Advance(200);
    timer().Calc();
    EXPECT_DOUBLE_EQ(timer().NumTicks, 10.0);
}

TEST_F(FixedRateLogicTest, WarmUpUsesRawTimesAndLeavesHistoryAlone)
{
    Run({16}, 20);
    const std::vector<int> history = timer().History;
    const int size = timer().HistorySize;
    timer().Init();
    timer().Calc();  // the clock has not moved since Init
    EXPECT_DOUBLE_EQ(timer().NumTicks, 0.0);
    for (int i = 0; i < 4; ++i) {
        headless_.clock.Advance(40);
        timer().Calc();
        EXPECT_DOUBLE_EQ(timer().NumTicks, 8.0);
    }
    EXPECT_EQ(timer().History, history);
    EXPECT_EQ(timer().HistorySize, size);
    EXPECT_EQ(timer().First, 0);
    // The sixth frame after Init enters the history again.
    headless_.clock.Advance(40);
    timer().Calc();
    EXPECT_EQ(timer().HistorySize, size + 1);
}

struct SpeedUpCase {
    int vsync;
    double ticks;
};

class SpeedUpTest : public FixedRateLogicTest, public ::testing::WithParamInterface<SpeedUpCase> {};

TEST_P(SpeedUpTest, ShortFrameUsesItsOwnTimeOnlyWithVSync)
{
    Game->VSync = GetParam().vsync;
    // Frames of 16 and 17 ms fill the history with an average of about 16.6.
    Run({17, 17, 16}, 60);
    headless_.clock.Advance(10);
    timer().Calc();
    EXPECT_NEAR(timer().NumTicks, GetParam().ticks, 0.05);
}

INSTANTIATE_TEST_SUITE_P(VSync, SpeedUpTest,
                         ::testing::Values(SpeedUpCase{1, 2.0},
                                           // Without vsync: the average including the 10 ms frame.
                                           SpeedUpCase{0, (16.6 * 49 + 10) / 50 / 5}),
                         [](const auto& info) { return std::string(info.param.vsync ? "WithVSync" : "WithoutVSync"); });

TEST_F(FixedRateLogicTest, MovedWindowRestartsTimingWithoutOwingTicks)
{
    Run({16}, 30);
    headless_.system.MoveWindowTo(100, 50);
    headless_.clock.Advance(300);
    timer().Calc();
    EXPECT_NEAR(timer().NumTicks, 0.0, 1e-9);
    EXPECT_EQ(timer().First, timer().FirstMax - 1);
    EXPECT_EQ(Game->WindowX, 100);
    EXPECT_EQ(Game->WindowY, 50);
    // Known position from now on: the next frame is an ordinary one.
    headless_.clock.Advance(20);
    timer().Calc();
    EXPECT_DOUBLE_EQ(timer().NumTicks, 4.0);
}

TEST_F(FixedRateLogicTest, ClockGoingBackRepeatsThePreviousFrame)
{
    Run({15}, 30);
    const double before = timer().NumTicks;
    headless_.clock.Set(static_cast<int32_t>(headless_.clock.Millisecs() - 100000));
    timer().Calc();
    EXPECT_DOUBLE_EQ(timer().NumTicks, before);
    // From the new reading on, time counts normally again.
    headless_.clock.Advance(15);
    timer().Calc();
    EXPECT_NEAR(timer().NumTicks, 3.0, 1e-9);
}

TEST_F(FixedRateLogicTest, ClockWrapAtThirtyTwoBitsRepeatsThePreviousFrame)
{
    headless_.clock.Set(2147483647 - 20);
    timer().Init();
    Run({10}, 2);
    const double before = timer().NumTicks;
    headless_.clock.Advance(30);  // wraps to a negative reading
    ASSERT_LT(headless_.clock.Millisecs(), 0);
    timer().Calc();
    EXPECT_DOUBLE_EQ(timer().NumTicks, before);
}

TEST_F(FixedRateLogicTest, HistoryGrowsToFiftyAndThenCycles)
{
    Run({16}, 5);  // warm-up
    EXPECT_EQ(timer().HistorySize, 1);
    Run({16}, 49);
    EXPECT_EQ(timer().HistorySize, 50);
    EXPECT_EQ(timer().HistoryCounter, 49);
    Run({16}, 1);
    EXPECT_EQ(timer().HistorySize, 50);
    EXPECT_EQ(timer().HistoryCounter, 0);
    for (int i = 1; i < 120; ++i) {
        Run({16}, 1);
        EXPECT_EQ(timer().HistoryCounter, i % 50);
    }
    timer().HistoryClear();
    EXPECT_EQ(timer().HistorySize, 1);
    EXPECT_EQ(timer().HistoryCounter, 0);
    for (int v : timer().History) EXPECT_EQ(v, 0);
}

TEST_F(FixedRateLogicTest, FrameRunsWholeTicksThenTheFraction)
{
    // A steady 12 ms frame: two ticks of Delta 1 and one of 0.4.
    struct CountingScreen : TScreen {
        std::vector<float> deltas;
        int Logic() override
        {
            deltas.push_back(Delta);
            return 0;
        }
    } screen;
    Game->CurrentTScreen = &screen;
    Game->FixedRateLogic.First = 0;
    Game->FixedRateLogic.JitterCorrection = 0;
    headless_.clock.Advance(12);
    ASSERT_EQ(Game->MainLogicLoop(), 1);
    ASSERT_EQ(screen.deltas.size(), 3u);
    EXPECT_FLOAT_EQ(screen.deltas[0], 1.0f);
    EXPECT_FLOAT_EQ(screen.deltas[1], 1.0f);
    EXPECT_NEAR(screen.deltas[2], 0.4f, 1e-5);
    Game->CurrentTScreen = nullptr;
}

}  // namespace
