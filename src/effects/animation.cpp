/*
 * Counts a multi-phase timer down or up by Delta each tick. Length holds each phase's length in
 * ticks. Counter runs from that length to 0 forward, or from 0 to that length reversed. EndAnim
 * moves to the next phase, wraps when Cycle is 1, or ends the timer, then either holds the final
 * state or turns inactive. Owners call Init or Create, then Start, then Manage once per tick, and
 * read a ratio or frame when drawing.
 */
#include "effects/animation.h"

#include <cmath>

#include "base/globals.h"
#include "core/game.h"
#include "effects/sine_counter.h"

TAnimation TAnimation::Create(int lengthMs, int leaveActive, int reverse, int cycle)
{
    TAnimation animation;
    animation.Init(lengthMs, leaveActive, reverse, cycle);
    return animation;
}

void TAnimation::Init(int lengthMs, int leaveActive, int reverse, int cycle)
{
    // Setting TotalPhases back to 1 drops any phases added before; Active is left alone, so the
    // timer runs only after Start.
    Length[0] = MsToTicks(lengthMs);
    LeaveActive = leaveActive;
    Reverse = reverse;
    Cycle = cycle;
    CurrentPhase = 0;
    TotalPhases = 1;
    Finished = 0;
}

void TAnimation::AddPhase(int lengthMs)
{
    // Phases past MAX_PHASES are dropped without notice.
    if (TotalPhases >= MAX_PHASES) return;
    Length[static_cast<size_t>(TotalPhases)] = MsToTicks(lengthMs);
    ++TotalPhases;
}

void TAnimation::Start()
{
    // A forward timer that is still running keeps its counter; only the
    // phase number is rewound.
    if (Reverse == 0) {
        if (Counter <= 0.0f) Counter = Length[static_cast<size_t>(CurrentPhase)];
    } else {
        Counter = 0.0f;
    }
    CurrentPhase = 0;
    Active = 1;
    Finished = 0;
}

void TAnimation::Reset()
{
    // Zeroing the counter first makes Start reload the full phase length even for a forward timer
    // that is still running.
    Counter = 0.0f;
    Start();
}

void TAnimation::Stop()
{
    // Jumping to the last phase makes EndAnim end the whole timer, or wrap it to phase 0 when
    // Cycle is 1.
    CurrentPhase = TotalPhases - 1;
    EndAnim();
}

void TAnimation::Clear()
{
    Counter = 0.0f;
    Active = 0;
    CurrentPhase = 0;
    TotalPhases = 1;
    Finished = 0;
}

int TAnimation::Manage()
{
    if (Active == 0) return 0;
    if (Reverse == 0) {
        Counter -= Delta;
        if (Counter <= 0.0f) {
            EndAnim();
            return 1;
        }
    } else {
        Counter += Delta;
        // Reversed phases end only once the counter has passed the length, not on reaching it.
        if (Counter > Length[static_cast<size_t>(CurrentPhase)]) {
            EndAnim();
            return 1;
        }
    }
    return 0;
}

void TAnimation::LoadCounter()
{
    Counter = Reverse == 0 ? Length[static_cast<size_t>(CurrentPhase)] : 0.0f;
}

int TAnimation::EndAnim()
{
    ++CurrentPhase;
    if (CurrentPhase < TotalPhases) {
        LoadCounter();
        return 0;
    }
    // A cycling timer never sets Finished and never stops by itself.
    if (Cycle == 1) {
        CurrentPhase = 0;
        LoadCounter();
        return 0;
    }
    Finished = 1;
    if (LeaveActive == 1) {
        // Hold the end state: ratio 0 forward, 1 reversed.
        CurrentPhase = TotalPhases - 1;
        Counter = Reverse == 0 ? 0.0f : Length[static_cast<size_t>(CurrentPhase)];
    } else {
        Counter = 0.0f;
        CurrentPhase = 0;
        Active = 0;
    }
    return 1;
}

float TAnimation::GetRatio() const
{
    // A phase of no length (a wait of 0 ms) is over as soon as it begins.
    const float length = Length[static_cast<size_t>(CurrentPhase)];
    if (length <= 0.0f) return Reverse == 0 ? 0.0f : 1.0f;
    return Counter / length;
}

float TAnimation::GetRatioInv() const { return 1.0f - GetRatio(); }

float TAnimation::GetRatioSine() const { return SinDeg(GetRatio() * 90.0f); }

float TAnimation::GetRatioInvSine() const { return SinDeg((1.0f - GetRatio()) * 90.0f); }

float TAnimation::GetRatioSine180() const { return SinDeg(GetRatio() * 90.0f); }

// Eases in and out: an inverse ratio of 0 gives 0, of 0.5 gives 0.5 and of 1 gives 1, changing
// slowest near the two ends.
float TAnimation::GetRatioInvSine180() const { return 0.5f + SinDeg((GetRatioInv() - 0.5f) * 2.0f * 90.0f) / 2.0f; }

int TAnimation::GetAnimFrame(int frames) const
{
    const float length = std::trunc(Length[static_cast<size_t>(CurrentPhase)]);
    // A phase shorter than a whole tick shows its last frame.
    float part = 1.0f;
    // Forward, a 30-tick phase with a counter of 15 gives part 0.5, which is frame 2 of 4.
    if (length > 0.0f) part = Reverse == 1 ? Counter / length : 1.0f - Counter / length;
    int frame = static_cast<int>(std::floor(part * static_cast<float>(frames)));
    // A part of exactly 1 (counter 0 forward) would index one past the end, so it is held at the
    // last frame.
    if (frame >= frames) frame = frames - 1;
    return frame;
}
