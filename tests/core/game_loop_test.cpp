/*
 * Tests TGame's main loop through the fixture's Frame helper, which is given a frame length in ms.
 * The cases cover pause, focus loss, Escape, fades, close requests, Alt+Enter and the paused
 * picture. ProbeScreen records its loads, kills, logic ticks and press positions, and can name
 * where Escape leads. SetUp makes title the current screen, moves past the start-up grace and
 * restarts the fixed-rate timer, so pause and focus take effect from the first frame. Assertions
 * compare counters taken before and after frames, so each test depends on the order of its Frame
 * calls.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/error.h"
#include "resources/game_image.h"
#include "support/game_fixture.h"

namespace {

// A screen that counts its logic ticks and can name where Escape leads.
struct ProbeScreen : TScreen {
    // The name appears in the missing-destination error, as "Screen 'title' ...".
    explicit ProbeScreen(const char* screenName) { name = screenName; }
    int logic = 0;
    int loads = 0;
    int kills = 0;
    TScreen* escTo = nullptr;
    std::vector<std::pair<int, int>> presses;  // where the screen saw each left press
    int Load() override
    {
        ++loads;
        return 0;
    }
    int Kill() override
    {
        ++kills;
        // Counts the call, then keeps the base screen's teardown.
        return TScreen::Kill();
    }
    int Logic() override
    {
        ++logic;
        // Reads the position during the tick that holds the press, so the recorded point is where
        // the press happened.
        if (Game->Mouse.h1 > 0) presses.push_back({Game->Mouse.x, Game->Mouse.y});
        return 0;
    }
    int SetEscDestination() override
    {
        // Without a target the base screen's choice of destination stands.
        if (!escTo) return TScreen::SetEscDestination();
        Game->DestinationTScreen = escTo;
        return 0;
    }
};

class GameLoopTest : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // After this title is the current screen, as the Escape tests expect.
        title.PreStart();
        // Leave the start-up grace behind so pause and focus take effect.
        headless_.clock.Advance(6000);
        // Restarts the timer so the next frame does not owe the 6000 ms just skipped.
        Game->FixedRateLogic.Init();
    }
    // One tick's worth of frame.
    int Tick() { return Frame(5); }
    // Runs frames until the loop asks to end, at most `frames`.
    int RunUntilEnd(int frames)
    {
        // Returns how many frames ran before the one that returned -1, or -1 if the loop never
        // asked to end.
        for (int i = 0; i < frames; ++i)
            if (Frame(16) == -1) return i;
        return -1;
    }

    // Closes the window, then runs a second of frames (after `before` has
    // had its say in the first): the game must end in that time without
    // running the frozen screen's logic.
    void ExpectCloseEndsTheGameWithinASecond(void (*before)(platform::HeadlessSystem&) = nullptr)
    {
        const int frozen = title.logic;
        headless_.system.PushTerminate();
        Frame(16);
        if (before) before(headless_.system);
        // 62 frames of 16 ms is 992 ms, just under a second.
        EXPECT_GE(RunUntilEnd(62), 0) << "the close request waited";
        EXPECT_EQ(Game->CurrentTScreen, &Game->ExitScreen);
        EXPECT_EQ(title.logic, frozen) << "the screen ran while it should stay frozen";
    }

    ProbeScreen title{"title"};
    ProbeScreen other{"other"};
};

TEST_F(GameLoopTest, PauseKeyFreezesLogicAndClickOrPResumes)
{
    Tick();
    const int before = title.logic;
    ASSERT_GT(before, 0);
    // Key 80 is P.
    headless_.system.PushKeyDown(80);
    Tick();
    EXPECT_EQ(Game->Paused, 1);
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(title.logic, before) << "no screen logic while paused";

    // Button 2 both pressed and released in one tick.
    headless_.system.PushMouseDown(2);
    headless_.system.PushMouseUp(2);
    Tick();
    EXPECT_EQ(Game->Paused, 0) << "any click resumes";
    // The first P pauses again and the second resumes.
    headless_.system.PushKeyDown(80);
    Tick();
    headless_.system.PushKeyDown(80);
    Tick();
    EXPECT_EQ(Game->Paused, 0) << "P again resumes";
    Tick();
    EXPECT_GT(title.logic, before);
}

// A slow frame reads many events at once: each press is still seen, and
// where it happened, not where the pointer went afterwards.
TEST_F(GameLoopTest, PressesQueuedInOneFrameAreEachSeenWhereTheyHappened)
{
    Tick();
    headless_.system.PushClick(100, 120);
    headless_.system.PushClick(300, 320);
    headless_.system.PushMouseMove(500, 520);
    Frame(40);
    const std::vector<std::pair<int, int>> expected{{100, 120}, {300, 320}};
    EXPECT_EQ(title.presses, expected);
    EXPECT_EQ(Game->Mouse.x, 500) << "the moves after the presses are taken too";
    EXPECT_EQ(Game->Mouse.GetMb(), 0) << "the releases are taken too";

    // A tap quicker than a tick: its release comes in the press's tick.
    title.presses.clear();
    // PushClick queues a press and its release together.
    headless_.system.PushClick(200, 220);
    Tick();
    EXPECT_EQ(title.presses, (std::vector<std::pair<int, int>>{{200, 220}}));
    EXPECT_EQ(Game->Mouse.GetMb(), 0);
}

TEST_F(GameLoopTest, TheTimeSpentPausedOrInTheBackgroundIsCounted)
{
    Tick();
    ASSERT_EQ(Game->PausedMs(), 0);
    headless_.system.PushKeyDown(80);
    Tick();
    ASSERT_EQ(Game->Paused, 1);
    for (int i = 0; i < 100; ++i) Frame(10);
    // 100 frames of 10 ms give 1000 ms.
    EXPECT_EQ(Game->PausedMs(), 1000) << "a running pause counts up to now";
    headless_.system.PushKeyDown(80);
    Tick();
    ASSERT_EQ(Game->Paused, 0);
    const int32_t afterPause = Game->PausedMs();
    // The unpausing tick adds its own 5 ms: 1000 + 5 = 1005.
    EXPECT_EQ(afterPause, 1005);
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(Game->PausedMs(), afterPause) << "play is not counted";

    headless_.system.LoseFocus();
    Tick();
    ASSERT_EQ(Game->Suspended, 1);
    headless_.clock.Advance(2000);
    headless_.system.GainFocus();
    Tick();
    ASSERT_EQ(Game->Suspended, 0);
    // The 2000 ms away plus the two 5 ms ticks around it must lie between 2000 and 2010.
    EXPECT_GE(Game->PausedMs() - afterPause, 2000);
    EXPECT_LE(Game->PausedMs() - afterPause, 2010);
}

TEST_F(GameLoopTest, EscapeWhilePausedResumesAndStaysOnTheScreen)
{
    headless_.system.PushKeyDown(80);
    Tick();
    ASSERT_EQ(Game->Paused, 1);
    // Escape while paused only resumes; no fade starts and the screen stays.
    headless_.system.PushKeyDown(27);
    Tick();
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(Game->GameFade.Active, 0);
    EXPECT_EQ(Game->CurrentTScreen, &title);
}

TEST_F(GameLoopTest, EscapeFadesToTheScreensDestinationAndChangesAfterTheFade)
{
    title.escTo = &other;
    headless_.system.PushKeyDown(27);
    Tick();
    ASSERT_EQ(Game->GameFade.Active, 1);
    // The fade lasts 100 ticks of 5 ms, about 32 frames of 16 ms, within the 60 allowed.
    EXPECT_EQ(Game->GameFade.Length, 100);
    // The fade-out lets the screen animate, and lasts 100 ticks.
    for (int i = 0; i < 60 && Game->CurrentTScreen == &title; ++i) Frame(16);
    EXPECT_EQ(Game->CurrentTScreen, &other);
    EXPECT_EQ(title.kills, 1);
    EXPECT_EQ(other.loads, 1);
    // LastTScreen keeps the screen that was left.
    EXPECT_EQ(Game->LastTScreen, &title);
}

TEST_F(GameLoopTest, EscapeDuringAFadeFinishesItAtOnce)
{
    Game->GameFade.Init(500, 0, nullptr, 0);
    Tick();
    headless_.system.PushKeyDown(27);
    Tick();
    EXPECT_EQ(Game->GameFade.Active, 0);
    // Escape ends the running fade at once: FadeInAborted is set, the ratio is full and no new
    // fade starts.
    EXPECT_EQ(Game->GameFade.FadeInAborted, 1);
    EXPECT_EQ(Game->GameFade.Ratio, 1.0f);
    EXPECT_EQ(Game->CurrentTScreen, &title) << "no new fade was started";
}

TEST_F(GameLoopTest, IgnoredEscapeReachesTheScreenAsAKeyHit)
{
    struct EscReader : ProbeScreen {
        EscReader() : ProbeScreen("reader") {}
        int seen = 0;
        int Logic() override
        {
            seen += KeyHit(27);
            return 0;
        }
    } reader;
    // Makes reader the current screen in place of title.
    reader.PreStart();
    Game->IgnoreEscapeKey = 1;
    headless_.system.PushKeyDown(27);
    Tick();
    EXPECT_EQ(reader.seen, 1);
    EXPECT_EQ(Game->GameFade.Active, 0);
}

TEST_F(GameLoopTest, FocusLossFreezesAfterTheGraceAndRegainRestartsTheTimer)
{
    headless_.system.LoseFocus();
    Tick();
    EXPECT_EQ(Game->Suspended, 1);
    const int frozen = title.logic;
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(title.logic, frozen);
    headless_.system.GainFocus();
    headless_.clock.Advance(3000);
    // Called directly, the loop returns 1 for a frame that goes on.
    EXPECT_EQ(Game->MainLogicLoop(), 1);
    EXPECT_EQ(Game->Suspended, 0);
    // The three seconds away cost at most the 50 ms a frame may owe, and
    // the timer restarts: the next short frame owes its own time only.
    EXPECT_LE(title.logic - frozen, 10);
    const int back = title.logic;
    Frame(5);
    EXPECT_LE(title.logic - back, 1);
}

TEST_F(GameLoopTest, LostResumeEventIsRepairedFromTheWindowFocus)
{
    headless_.system.LoseFocus();
    Tick();
    ASSERT_EQ(Game->Suspended, 1);
    // Suspended is cleared by reading the window's focus, which takes two ticks.
    headless_.system.SetFocus(true);  // focus back, but no resume event
    Tick();
    Tick();
    EXPECT_EQ(Game->Suspended, 0);
}

TEST_F(GameLoopTest, ScreenRunsDuringTheFirstFiveSecondsEvenWithoutFocus)
{
    // Resetting StartTime puts the test back inside the five-second grace.
    StartTime = headless_.clock.Millisecs();
    headless_.system.LoseFocus();
    Tick();
    const int before = title.logic;
    Frame(16);
    EXPECT_GT(title.logic, before);
    headless_.clock.Advance(5000);
    // Restarts the timer so the 5000 ms jump is not owed as ticks.
    Game->FixedRateLogic.Init();
    const int later = title.logic;
    Frame(16);
    EXPECT_EQ(title.logic, later);
}

TEST_F(GameLoopTest, CloseRequestFadesOutAndEndsTheLoop)
{
    headless_.system.PushTerminate();
    Tick();
    EXPECT_EQ(Game->GameFade.Active, 1);
    EXPECT_EQ(Game->DestinationTScreen, &Game->ExitScreen);
    const int frames = RunUntilEnd(100);
    ASSERT_GE(frames, 0) << "the loop never ended";
    // 500 ms of fade at 16 ms a frame.
    EXPECT_GE(frames, 28);
    EXPECT_EQ(Game->CurrentTScreen, &Game->ExitScreen);
}

TEST_F(GameLoopTest, CloseRequestDuringAFadeInStillEndsTheGame)
{
    Game->GameFade.Init(500, 0, nullptr, 0);
    Tick();
    headless_.system.PushTerminate();
    Tick();
    // A close request during a fade turns it into a fade-out.
    EXPECT_EQ(Game->GameFade.Out, 1);
    EXPECT_GE(RunUntilEnd(100), 0) << "the close request was lost";
    EXPECT_EQ(Game->CurrentTScreen, &Game->ExitScreen);
}

TEST_F(GameLoopTest, CloseRequestEndsTheGameWhilePaused)
{
    headless_.system.PushKeyDown(80);
    Tick();
    ASSERT_EQ(Game->Paused, 1);
    ExpectCloseEndsTheGameWithinASecond();
}

TEST_F(GameLoopTest, CloseRequestEndsTheGameInTheBackground)
{
    headless_.system.LoseFocus();
    Tick();
    ASSERT_EQ(Game->Suspended, 1);
    ExpectCloseEndsTheGameWithinASecond();
}

TEST_F(GameLoopTest, EscapeCuttingThePausedExitFadeShortStillEndsTheGame)
{
    headless_.system.PushKeyDown(80);
    Tick();
    // Escape is pushed during the close's exit fade.
    ExpectCloseEndsTheGameWithinASecond([](platform::HeadlessSystem& system) { system.PushKeyDown(27); });
}

TEST_F(GameLoopTest, CloseRequestWithoutFadeEndsInTheSameTick)
{
    // With FadeOnExit cleared there is no fade, so the close ends the loop within the same Tick.
    Game->FadeOnExit = 0;
    headless_.system.PushTerminate();
    EXPECT_EQ(Tick(), -1);
}

TEST_F(GameLoopTest, FadeOutWithoutDestinationIsFatal)
{
    Game->DestinationTScreen = nullptr;
    // A fade-out whose destination is null throws RuntimeError naming the screen and shows one
    // message box.
    Game->GameFade.Init(500, 1, nullptr, 1);
    try {
        RunUntilEnd(100);
        FAIL() << "expected the missing destination to be reported";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Screen 'title' does not have a destination screen set!");
    }
    ASSERT_EQ(headless_.system.Messages().size(), 1u);
}

TEST_F(GameLoopTest, AltEnterTogglesTheDisplayAndDiscardsTypedKeys)
{
    headless_.graphics.SetModes({{800, 600, 32, 60}});
    Game->FullScreen = 0;
    Game->GraphicsCreate();
    // 65 is A, 164 is Alt and 13 is Enter; the typed A and its character must be dropped by the
    // toggle.
    headless_.system.PushKeyDown(65);
    headless_.system.Push({platform::EventKind::KeyChar, 'a', 0, 0});
    headless_.system.PushKeyDown(164);
    headless_.system.PushKeyDown(13);
    Tick();
    EXPECT_EQ(Game->FullScreen, 1);
    EXPECT_TRUE(headless_.graphics.IsFullScreen());
    EXPECT_EQ(KeyHit(65), 0);
    EXPECT_EQ(GetChar(), 0);

    // A chord quicker than a tick: Alt is let go before the keys are read.
    headless_.system.PushKeyUp(164);
    headless_.system.PushKeyUp(13);
    Tick();
    headless_.system.PushKeyDown(164);
    // Alt is released before the tick reads the keys, yet the chord still toggles back to
    // windowed.
    headless_.system.PushKeyPress(13);
    headless_.system.PushKeyUp(164);
    Tick();
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_EQ(KeyHit(13), 0) << "the chord's Enter reaches no screen";

    // Enter alone is the screen's.
    headless_.system.PushKeyPress(13);
    Tick();
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_EQ(KeyHit(13), 1);
}

TEST_F(GameLoopTest, PausedScreenIsDimmedUnderTheCentredPausePicture)
{
    headless_.graphics.OpenWindow(800, 600);
    platform::Pixmap white(100, 50);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    // A 100x50 white picture centred on 800x600 spans x 350 to 449 and y 275 to 324.
    Game->SpritePausedCreate(TGameImage::CreateFromImage(headless_.graphics.CreateImage(white, 0), "paused", 1));
    // With no screen, the frame shows only the cleared grey of 200.
    Game->CurrentTScreen = nullptr;
    headless_.graphics.SetClsColor(200, 200, 200);

    Game->DrawFrame();
    EXPECT_EQ(headless_.graphics.ReadPixels(10, 10, 1, 1).At(0, 0)[0], 200) << "not paused: nothing over the screen";

    Game->Paused = 1;
    Game->DrawFrame();
    // Paused dimming halves the grey, 200 to about 100.
    EXPECT_NEAR(headless_.graphics.ReadPixels(10, 10, 1, 1).At(0, 0)[0], 100, 2);
    EXPECT_EQ(headless_.graphics.ReadPixels(400, 300, 1, 1).At(0, 0)[0], 255);
    // x 352 lies inside the picture and x 348 just outside it.
    EXPECT_EQ(headless_.graphics.ReadPixels(352, 300, 1, 1).At(0, 0)[0], 255);
    EXPECT_NEAR(headless_.graphics.ReadPixels(348, 300, 1, 1).At(0, 0)[0], 100, 2);

    // With dimming off, the corner keeps its grey of 200.
    Game->DimWhenPaused = 0;
    Game->DrawFrame();
    EXPECT_EQ(headless_.graphics.ReadPixels(10, 10, 1, 1).At(0, 0)[0], 200);
}

}  // namespace
