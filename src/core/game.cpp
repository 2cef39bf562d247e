#include "core/game.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/error.h"
#include "base/globals.h"
#include "core/input.h"
#include "core/priority.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/services.h"
#include "platform/system.h"
#include "ui/mouse_clicks.h"

TPelorinGame* Game = nullptr;

namespace {

// Virtual-key codes the framework reads itself.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyP = 80;
constexpr int kKeyLeftAlt = 164;
constexpr int kKeyRightAlt = 165;

using platform::ClockNow;

}  // namespace

std::string AddSlash(const std::string& path)
{
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path;
    return path + "/";
}

TGame::TGame() : FixedRateLogic(*this) {}

TGame::~TGame() = default;

int TGame::Fading()
{
    return GameFade.Active;
}

float TGame::CalcAnimLength(int milliseconds)
{
    return CalcAnimLengthFromFloat(static_cast<float>(milliseconds));
}

float TGame::CalcAnimLengthFromFloat(float milliseconds)
{
    // Before the timer's first Init the tick length is not computed yet.
    const float ms = FixedRateLogic.MS > 0 ? FixedRateLogic.MS
                                            : 1000.0f / static_cast<float>(FixedRateLogic.FramerateDefault);
    return milliseconds / ms;
}

int TGame::Kill()
{
    AudioKill();
    return 0;
}

float TGame::EffectFadeRatio()
{
    return GameFade.Active ? GameFade.Ratio : 1.0f;
}

void TGame::AudioSettingsChanged(int changed)
{
    IniUpdate(changed);
    FixedRateLogic.Init();
}

bool TGame::InputHeld() const
{
    if (Mouse.GetMb() != 0 || CharsWaiting() > 0) return true;
    for (int code = 0; code < kKeyCount; ++code)
        if (KeyDowns[code] != 0) return true;
    return false;
}

int TGame::ScreenDueIn(int sinceFrameMs) const
{
    if (GameFade.Active || InputHeld()) return redraw::kNow;
    int due = kRestRedrawMs - sinceFrameMs;
    if (Mouse.Active && !Mouse.ParticleList.Empty()) due = redraw::Sooner(due, redraw::Ambient(sinceFrameMs));
    if (CurrentTScreen) due = redraw::Sooner(due, CurrentTScreen->RedrawDueIn(sinceFrameMs));
    return due;
}

int TGame::FrameDueIn() const
{
    if (!frameShown_ || eventsSeen_ != eventsAtFrame_ || heldBack_ || CurrentTScreen != screenAtFrame_ ||
        Idle() != idleFrameShown_)
        return 0;
    const int now = ClockNow();
    const int since = now - lastFrameAt_;
    if (Idle()) return kIdleRedrawMs - since;
    // What the screen foresaw when the last frame was drawn (a timed change
    // is drawn once its time has come, though the screen, its logic having
    // made the change, no longer names it), or anything it started since.
    return redraw::Sooner(nextFrameAt_ - now, ScreenDueIn(since));
}

void TGame::IdleWait()
{
    platform::System* system = platform::Get().system;
    if (!system) return;
    const int due = FrameDueIn();
    if (due <= 0) return;
    system->WaitEvent(std::min(due, kIdleWakeMs));
    rested_ = true;
}

int TGame::MainLogicLoop()
{
    IdleWait();
    AudioFeed(Idle());
    // While idle the logic stands still and the owed ticks only read events.
    if (rested_ && !Idle())
        FixedRateLogic.CalcAfterRest();
    else
        FixedRateLogic.Calc();
    const double owed = FixedRateLogic.NumTicks;
    const long whole = static_cast<long>(owed);
    for (long i = 0; i < whole; ++i) {
        FixedRateLogic.SetDelta(1.0f);
        if (LogicWrapper() == -1) return -1;
    }
    const double fraction = std::fmod(owed, 1.0);
    if (fraction > 0) {
        FixedRateLogic.SetDelta(static_cast<float>(fraction));
        if (LogicWrapper() == -1) return -1;
    }
    return 1;
}

int TGame::LogicWrapper()
{
    return RunTick(-1, false);
}

int TPelorinGame::LogicWrapper()
{
    return RunTick(5000, true);
}

int TGame::RunTick(int graceMs, bool updateClicks)
{
    Mouse.ClearMouseHit();
    Mouse.Manage();
    DoPeekEvent();
    ReadKeys();
    TrackPause();
    if (InstantExit) return -1;
    logicStill_ = (Paused || Suspended) && (graceMs < 0 || static_cast<long>(ClockNow()) - StartTime > graceMs);
    if (logicStill_) {
        // The screen stays frozen, but a way out of the program is not held
        // up by a pause or the background: the exit fade runs to its end and
        // the game leaves.
        if (Leaving()) {
            GameFade.Manage();
            ScreenChange();
        }
        return 0;
    }
    GameFade.Manage();
    if (GameFade.Active && !GameFade.AllowAnim) return 1;
    ScreenChange();
    // A screen on its way out still moves, but hears nothing more: a click
    // or key in the fade-out would act on a game the player has left (a
    // pair taken after "leave", a board started over a chosen saved game).
    if (GameFade.Active && GameFade.Out) FlushInput();
    if (updateClicks) {
        if (MouseClicks == nullptr) throw std::logic_error("the game's tick run without MouseClicks");
        MouseClicks->UpdateMouseClicks();
    }
    if (CurrentTScreen) CurrentTScreen->Logic();
    return 1;
}

bool TGame::Leaving() const
{
    return DestinationTScreen == &ExitScreen && GameFade.Out && (GameFade.Active || GameFade.Done);
}

void TGame::TrackPause()
{
    const bool paused = Paused != 0 || Suspended != 0;
    if (paused == pauseRunning_) return;
    const int32_t now = ClockNow();
    if (paused)
        pauseStartedAt_ = now;
    else
        pausedBefore_ += now - pauseStartedAt_;
    pauseRunning_ = paused;
}

int32_t TGame::PausedMs() const
{
    return pausedBefore_ + (pauseRunning_ ? ClockNow() - pauseStartedAt_ : 0);
}

bool TGame::NextEvent(platform::System& system, platform::Event& event)
{
    if (!heldBack_) return system.PollEvent(event);
    event = *heldBack_;
    heldBack_.reset();
    return true;
}

int TGame::DoPeekEvent()
{
    platform::System* system = platform::Get().system;
    if (!system) return 0;
    platform::Event event;
    // A press ends the tick's events: the screen sees it where it happened.
    // On a slow frame the queue may already hold the pointer's next moves
    // and presses; they wait for the following ticks, one press a tick. The
    // press's own release at the same place still comes with it, so a tap
    // quicker than a tick stays a tap.
    int pressed = 0;  // the button pressed in this tick
    altEnterPressed_ = false;
    while (NextEvent(*system, event)) {
        if (pressed != 0) {
            const bool released = event.kind == platform::EventKind::MouseUp && event.data == pressed;
            const bool still = event.kind == platform::EventKind::MouseMove && event.x == Mouse.x && event.y == Mouse.y;
            if (!released && !still) {
                heldBack_ = event;
                break;
            }
        }
        ++eventsSeen_;
        switch (event.kind) {
        case platform::EventKind::Suspend: SuspendedEvent = 1; break;
        case platform::EventKind::Resume: SuspendedEvent = 0; break;
        case platform::EventKind::Terminate: TerminatedEvent = 1; break;
        case platform::EventKind::KeyDown:
            // Alt is read as it stood when Enter went down: a quick chord
            // (as input tools and remote desktops send them) lets Alt go
            // again before the tick reads the keys.
            if (event.data == kKeyEnter && (KeyDown(kKeyLeftAlt) || KeyDown(kKeyRightAlt))) altEnterPressed_ = true;
            RecordKeyDown(event.data);
            break;
        case platform::EventKind::KeyUp: RecordKeyUp(event.data); break;
        case platform::EventKind::KeyChar: RecordChar(event.data); break;
        case platform::EventKind::MouseDown:
            Mouse.Press(event.data);
            pressed = event.data;
            break;
        case platform::EventKind::MouseUp: Mouse.Release(event.data); break;
        case platform::EventKind::MouseMove:
            Mouse.x = event.x;
            Mouse.y = event.y;
            break;
        case platform::EventKind::MouseWheel: Mouse.z += event.data; break;
        // Counted above: the next frame is drawn whatever moves.
        case platform::EventKind::Exposed: break;
        case platform::EventKind::FileDropped: droppedFiles_.push_back(event.text); break;
        }
    }
    // A resume event can go missing when the focus comes back during a
    // display change; trust the window system's own answer then.
    if (Suspended == 1 && SuspendedEvent == 1 && system->HasFocus()) SuspendedEvent = 0;
    return 0;
}

int TGame::ReadKeys()
{
    if (CheckWindow() == -1) {
        if (FadeOnExit == 0) return -1;
        // Closing the window leaves through the same fade as Escape on the
        // title screen; the program ends when it is over.
        InstantExit = 0;
        // A fade already running would ignore the new one and the close
        // request would be lost: cut it short first.
        if (GameFade.Active) GameFade.Finish();
        GameFade.Init(static_cast<float>(DefaultFadeLength), 1, MusicChannel, 1);
        DestinationTScreen = &ExitScreen;
    }
    if (BlockKeys) return 0;

    if (!IgnorePauseKey && (KeyHit(kKeyP) || (Paused && Mouse.GetMh(1)))) {
        Paused = Paused ? 0 : 1;
        if (Paused)
            Pause();
        else
            UnPause();
        FlushInput();
    }

    if (KeyHit(kKeyEscape)) {
        if (GameFade.Active) {
            if (!GameFade.Out) {
                GameFade.FadeInAborted = 1;
                GameFade.AbortKey = 0;
            }
            GameFade.Finish();
        } else if (Paused) {
            Paused = 0;
            UnPause();
            FlushInput();
        } else if (IgnoreEscapeKey) {
            // The screen or dialog that asked for Escape sees the press.
            KeyHits[kKeyEscape] = 1;
        } else if (CurrentTScreen) {
            EscapeSoundPlay();
            int length = CurrentTScreen->SetEscDestination();
            if (length == 0) length = DefaultFadeLength;
            if (FadeMusic) {
                GameFade.Init(static_cast<float>(length), 1, MusicChannel, 1);
            } else {
                GameFade.Init(static_cast<float>(length), 1, nullptr, 1);
                FadeMusic = 1;
            }
        }
    }

    if ((altEnterPressed_ || KeyDown(kKeyLeftAlt) || KeyDown(kKeyRightAlt)) && KeyHit(kKeyEnter)) {
        ToggleFullScreen();
        FlushKeys();
    }
    return 1;
}

int TGame::CheckWindow()
{
    if (GameTerminated() == -1) return -1;
    if (SuspendedEvent && Suspended == 0) {
        if (PauseOnLossOfFocus && !Paused) {
            Paused = 1;
            Pause();
        }
        if (!Paused) {
            PausedMusicState = Music;
            PausedSpeechState = Speech;
            if (Music) MusicOff();
            if (Speech) SpeechOff();
            SetProcessPriority(0, 0);
        }
        Suspended = 1;
    } else if (SuspendedEvent == 0 && Suspended == 1) {
        if (!Paused) {
            if (PausedMusicState == 1) MusicOn();
            if (PausedSpeechState == 1) SpeechOn();
            SetPriority();
        }
        FixedRateLogic.Init();
        Suspended = 0;
        FlushInput();
    }
    if (!Suspended && !Paused) AudioManage();
    // A game in the background must not take a whole processor core.
    if (Suspended)
        if (platform::Clock* clock = platform::Get().clock) clock->Delay(1);
    return 1;
}

int TGame::GameTerminated()
{
    if (TerminatedEvent == 0) return 1;
    TerminatedEvent = 0;
    InstantExit = 1;
    return -1;
}

int TGame::Pause()
{
    PausedMusicState = Music;
    PausedSpeechState = Speech;
    if (Music) MusicOff();
    if (Speech) SpeechOff();
    SetProcessPriority(0, 0);
    return 0;
}

int TGame::UnPause()
{
    if (PausedMusicState == 1) MusicOn();
    if (PausedSpeechState == 1) SpeechOn();
    SetPriority();
    FixedRateLogic.Init();
    return 0;
}

int TGame::SpritePausedCreate(std::shared_ptr<TGameImage> image)
{
    SpritePaused = TSprite::Create(std::move(image), 0, 0);
    SpritePaused->Centre();
    return 0;
}

int TGame::ShowPaused()
{
    if (!(Paused || Suspended) || !SpritePaused) return 0;
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics) return 0;
    graphics->SetBlend(platform::BlendMode::Alpha);
    if (DimWhenPaused) {
        graphics->SetColor(0, 0, 0);
        graphics->SetAlpha(0.5f);
        graphics->DrawRect(0, 0, ScreenWidth, ScreenHeight);
    }
    graphics->SetColor(255, 255, 255);
    graphics->SetAlpha(1.0f);
    SpritePaused->Draw();
    return 0;
}

int TGame::ScreenDraw()
{
    if (FrameDueIn() > 0) {
        ++framesSkipped_;
        rested_ = true;
        return 0;
    }
    DrawFrame();
    return 0;
}

void TGame::DrawFrame()
{
    ++framesDrawn_;
    frameShown_ = true;
    idleFrameShown_ = Idle();
    screenAtFrame_ = CurrentTScreen;
    rested_ = false;
    eventsAtFrame_ = eventsSeen_;
    lastFrameAt_ = ClockNow();
    Paint();
    PostDraw();
    nextFrameAt_ = lastFrameAt_ + ScreenDueIn(0);
    if (platform::Tracing()) TraceFrame();
}

void TGame::Paint()
{
    platform::Graphics* graphics = platform::Get().graphics;
    if (CurrentTScreen)
        CurrentTScreen->Draw();
    else if (graphics)
        graphics->Cls();
    if (!GameFade.Active) ShowPaused();
    GameFade.Draw();
    if (GameFade.Active) ShowPaused();
    Mouse.Draw();
}

void TGame::TraceFrame()
{
    if (CurrentTScreen != tracedScreen_ || framesDrawn_ == 1) {
        tracedScreen_ = CurrentTScreen;
        platform::Trace("screen " + (CurrentTScreen ? CurrentTScreen->name : std::string("none")));
    }
    if (ClockNow() - tracedAt_ >= 1000) {
        tracedAt_ = ClockNow();
        platform::Trace("frames " + std::to_string(framesDrawn_));
    }
    if (platform::TracingEveryFrame()) platform::Trace("frame");
}

int TGame::PostDraw()
{
    if (platform::Graphics* graphics = platform::Get().graphics) graphics->Flip(FlipSync != 0);
    return 0;
}

int TGame::ScreenChange()
{
    if (!GameFade.GetDone() || !GameFade.Out) return 0;
    if (CurrentTScreen && !CurrentTScreen->StopKill) CurrentTScreen->Kill();
    if (!DestinationTScreen)
        ErrorMessage("Screen '" + (CurrentTScreen ? CurrentTScreen->name : std::string()) +
                         "' does not have a destination screen set!",
                     1);
    LastTScreen = CurrentTScreen;
    if (DestinationTScreen == &ExitScreen) {
        InstantExit = 1;
        CurrentTScreen = &ExitScreen;
    } else {
        DestinationTScreen->PreStart();
    }
    FlushInput();
    return 0;
}

int TGame::SetFlipSync()
{
    FlipSync = VSync ? 1 : 0;
    return 0;
}
