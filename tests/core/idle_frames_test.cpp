// The game draws a frame only when the picture may have changed: while
// something moves, after input, when a foreseen change is due. In between,
// and while paused or in the background, it sleeps, and it wakes for the
// player at once.
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/fake_audio.h"
#include "screens/screen.h"
#include "support/game_fixture.h"

namespace {

constexpr int kKeyP = 80;

// A screen whose answer to "when does your picture change?" the test sets,
// and which counts its logic ticks and the milliseconds they cover.
class ScriptedScreen : public TScreen {
public:
    ScriptedScreen() { name = "Scripted"; }
    int Logic() override
    {
        ++ticks;
        logicMs += Delta * 5.0f;
        if (onTick) onTick();
        return 0;
    }
    int Draw() override { return 0; }
    int RedrawDueIn(int sinceFrameMs) const override { return answer(sinceFrameMs); }

    std::function<int(int)> answer = [](int) { return redraw::kNow; };
    std::function<void()> onTick;
    long ticks = 0;
    double logicMs = 0;
};

class IdleFramesTest : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Get().audio = &audio_;
        // Past the start-up grace, during which the logic runs regardless.
        headless_.clock.Advance(6000);
        Game->FixedRateLogic.Init();
        Game->CurrentTScreen = &screen_;
    }
    void TearDown() override
    {
        Game->CurrentTScreen = nullptr;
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
    int Now() { return headless_.clock.Millisecs(); }

    platform::FakeAudioDevice audio_{headless_.clock};
    ScriptedScreen screen_;
};

TEST_F(IdleFramesTest, PausedOrInTheBackgroundTheLoopSleepsAndRefreshesSeldom)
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
        EXPECT_LE(Game->FramesDrawn() - drawn, 10000 / TGame::kIdleRedrawMs + 1);
        EXPECT_GE(Game->FramesDrawn() - drawn, 10000 / TGame::kIdleRedrawMs - 1)
            << "the picture is still refreshed now and then";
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
    long drawn = 0;
    // The pointer, or the window system asking for the picture again.
    for (const bool exposed : {false, true}) {
        SCOPED_TRACE(exposed ? "exposed" : "pointer moved");
        RunFor(300, 0);
        drawn = Game->FramesDrawn();
        if (exposed)
            headless_.system.PushExposed();
        else
            headless_.system.PushMouseMove(300, 200);
        const int start = headless_.clock.Millisecs();
        headless_.clock.Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
        EXPECT_EQ(headless_.clock.Millisecs(), start + 5) << "no sleep with an event waiting";
        EXPECT_EQ(Game->FramesDrawn(), drawn + 1);
        EXPECT_EQ(Game->Mouse.x, 300);
        EXPECT_TRUE(Game->Idle());
    }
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

TEST_F(IdleFramesTest, TheScreensAnswerSetsHowOftenFramesAreDrawn)
{
    struct Case {
        const char* what;
        std::function<int(int)> answer;
        long minFrames, maxFrames;  // drawn over 10 s of a 60 Hz display; -1: every loop
    };
    const Case cases[] = {
        {"something moves", [](int) { return redraw::kNow; }, -1, -1},
        {"an ambient animation", [](int since) { return redraw::Ambient(since); },
         10000 / redraw::kAmbientFrameMs - 5, 10000 / redraw::kAmbientFrameMs + 1},
        {"a change every second", [](int since) { return 1000 - since; }, 10, 11},
        {"nothing moves: only the slow refresh", [](int) { return redraw::kStill; }, 9, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen_.answer = c.answer;
        RunFor(100, 16);
        const long drawn = Game->FramesDrawn();
        const int loops = RunFor(10000, 16);
        const long frames = Game->FramesDrawn() - drawn;
        if (c.maxFrames < 0) {
            EXPECT_EQ(frames, loops);
            continue;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_LT(loops, 10000 / 16) << "the loop sleeps between the frames";
    }
}

TEST_F(IdleFramesTest, AtRestTheLoopSleepsUntilInputAndDrawsItAtOnce)
{
    screen_.answer = [](int) { return redraw::kStill; };
    RunFor(100, 16);
    const long drawn = Game->FramesDrawn();
    const int64_t waited = headless_.system.WaitedMs();
    // A frame itself takes no time here: the clock moves only while the
    // loop sleeps.
    const int loops = RunFor(10000, 0);
    EXPECT_LE(Game->FramesDrawn() - drawn, 11);
    EXPECT_GE(headless_.system.WaitedMs() - waited, 9900);
    EXPECT_LE(loops, 10000 / TGame::kIdleWakeMs + 2) << "woken only to keep the music fed";
    EXPECT_FALSE(audio_.Idle()) << "the music plays on";

    struct Input {
        const char* what;
        void (*push)(platform::HeadlessSystem&);
    };
    const Input inputs[] = {
        {"a pointer move", [](platform::HeadlessSystem& system) { system.PushMouseMove(300, 200); }},
        {"a key", [](platform::HeadlessSystem& system) { system.PushKeyPress(kKeyP + 1); }},
        {"a click", [](platform::HeadlessSystem& system) {
             system.PushMouseDown(1);
             system.PushMouseUp(1);
         }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.what);
        RunFor(300, 0);
        const long before = Game->FramesDrawn();
        input.push(headless_.system);
        const int start = Now();
        headless_.clock.Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
        EXPECT_EQ(Now(), start + 5) << "no sleep with an event waiting";
        EXPECT_EQ(Game->FramesDrawn(), before + 1);
    }
}

TEST_F(IdleFramesTest, AHeldButtonOrKeyKeepsEveryFrameDrawn)
{
    screen_.answer = [](int) { return redraw::kStill; };
    RunFor(100, 16);
    headless_.system.PushMouseDown(1);
    RunFor(50, 16);
    long drawn = Game->FramesDrawn();
    int loops = RunFor(1000, 16);
    EXPECT_EQ(Game->FramesDrawn() - drawn, loops) << "a drag or a held repeat button";
    headless_.system.PushMouseUp(1);
    RunFor(50, 16);
    drawn = Game->FramesDrawn();
    loops = RunFor(1000, 16);
    EXPECT_LE(Game->FramesDrawn() - drawn, 2);
}

TEST_F(IdleFramesTest, AForeseenChangeIsDrawnWhenItsTimeComesThoughTheScreenNoLongerNamesIt)
{
    // The picture changes once, at a set time; the logic makes the change,
    // and from then on the screen is still again.
    bool changed = false;
    const int changeAt = Now() + 700;
    screen_.onTick = [&] {
        if (!changed && Now() >= changeAt) changed = true;
    };
    screen_.answer = [&](int) { return changed ? redraw::kStill : changeAt - Now(); };
    RunFor(100, 0);
    const long drawn = Game->FramesDrawn();
    int drawnAt = -1;
    while (Now() < changeAt + 500) {
        Game->MainLogicLoop();
        const long before = Game->FramesDrawn();
        Game->ScreenDraw();
        if (Game->FramesDrawn() != before && changed && drawnAt < 0) drawnAt = Now();
    }
    EXPECT_TRUE(changed);
    EXPECT_GE(drawnAt, changeAt);
    EXPECT_LE(drawnAt, changeAt + 5) << "drawn in the tick the change was made";
    EXPECT_LE(Game->FramesDrawn() - drawn, 3);
}

TEST_F(IdleFramesTest, TheLogicKeepsItsTimeWhileTheLoopRests)
{
    // Resting, the loop sleeps a quarter of a second at a time; the ticks
    // it then runs still cover every millisecond.
    for (bool still : {true, false}) {
        SCOPED_TRACE(still ? "at rest" : "moving");
        screen_.answer = [still](int) { return still ? redraw::kStill : redraw::kNow; };
        RunFor(100, 16);
        const double before = screen_.logicMs;
        const int start = Now();
        RunFor(10000, still ? 0 : 16);
        EXPECT_NEAR(screen_.logicMs - before, Now() - start, 60);
    }
}

}  // namespace
