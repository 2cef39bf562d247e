// While paused or in the background the game sleeps between the few frames
// it still draws, and wakes for the player at once.
#include <gtest/gtest.h>

#include "platform/headless/fake_audio.h"
#include "support/game_fixture.h"

namespace {

constexpr int kKeyP = 80;

class IdleFramesTest : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Get().audio = &audio_;
        // Past the start-up grace, during which the logic runs regardless.
        headless_.clock.Advance(6000);
        Game->FixedRateLogic.Init();
    }
    void TearDown() override
    {
        platform::Get().audio = nullptr;
        GameFixture::TearDown();
    }
    // Runs whole frames, letting the clock move only by what the loop
    // sleeps plus `frameMs` per frame, until `ms` have passed.
    int RunFor(int ms, int frameMs)
    {
        const int end = headless_.clock.Millisecs() + ms;
        int frames = 0;
        while (headless_.clock.Millisecs() < end && frames < 100000) {
            headless_.clock.Advance(frameMs);
            Game->MainLogicLoop();
            Game->ScreenDraw();
            ++frames;
        }
        return frames;
    }

    platform::FakeAudioDevice audio_{headless_.clock};
};

TEST_F(IdleFramesTest, PausedOrInTheBackgroundTheLoopSleepsAndDrawsOnceASecond)
{
    struct Case {
        const char* how;
        void (*start)(platform::HeadlessSystem&);
    };
    const Case cases[] = {
        {"paused", [](platform::HeadlessSystem& system) { system.PushKeyPress(kKeyP); }},
        {"unfocused", [](platform::HeadlessSystem& system) { system.LoseFocus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Game->Paused = Game->Suspended = Game->SuspendedEvent = 0;
        headless_.system.GainFocus();
        RunFor(100, 16);
        ASSERT_FALSE(Game->Idle());
        c.start(headless_.system);
        RunFor(100, 1);
        ASSERT_TRUE(Game->Idle());
        const long drawn = Game->FramesDrawn();
        const int64_t waited = headless_.system.WaitedMs();
        // A frame itself takes no time here: the clock moves only while the
        // loop sleeps (in the background each logic tick also sleeps 1 ms).
        const int loops = RunFor(10000, 0);
        EXPECT_LE(Game->FramesDrawn() - drawn, 11);
        EXPECT_GE(Game->FramesDrawn() - drawn, 9) << "the picture is still refreshed now and then";
        EXPECT_GE(headless_.system.WaitedMs() - waited, 9000);
        EXPECT_LE(loops, 10000 / TGame::kIdleWakeMs + 2) << "woken only to keep the music fed";
    }
}

TEST_F(IdleFramesTest, AnEventIsDrawnAtOnceAndLeavingThePauseEndsTheIdling)
{
    headless_.system.PushKeyPress(kKeyP);
    RunFor(500, 16);
    ASSERT_TRUE(Game->Idle());
    EXPECT_TRUE(audio_.Idle()) << "the mixer may rest";
    long drawn = Game->FramesDrawn();
    headless_.system.PushMouseMove(300, 200);
    const int start = headless_.clock.Millisecs();
    headless_.clock.Advance(5);
    Game->MainLogicLoop();
    Game->ScreenDraw();
    EXPECT_EQ(headless_.clock.Millisecs(), start + 5) << "no sleep with an event waiting";
    EXPECT_EQ(Game->FramesDrawn(), drawn + 1);
    EXPECT_EQ(Game->Mouse.x, 300);
    // Unpausing by key brings back a frame every time the loop comes round.
    headless_.system.PushKeyPress(kKeyP);
    RunFor(50, 5);
    EXPECT_FALSE(Game->Idle());
    EXPECT_FALSE(audio_.Idle());
    drawn = Game->FramesDrawn();
    const long skipped = Game->FramesSkipped();
    const int loops = RunFor(500, 16);
    EXPECT_EQ(Game->FramesDrawn() - drawn, loops);
    EXPECT_EQ(Game->FramesSkipped(), skipped);
}

}  // namespace
