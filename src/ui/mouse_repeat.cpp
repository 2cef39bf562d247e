/*
 * GetButton is a small state machine over LastState and two counters. A released button resets
 * everything. The first held tick returns kFirstPress and loads the initial delay in ticks; when
 * that runs out it returns kRepeatedPress and loads the repeat delay, which fires again each time
 * it reaches zero.
 */
#include "ui/mouse_repeat.h"

#include "base/globals.h"
#include "core/game.h"

TMouseRepeat TMouseRepeat::Create(int initialDelayMs, int repeatMs)
{
    TMouseRepeat repeat;
    repeat.InitialDelayLength = initialDelayMs;
    repeat.DelayLength = repeatMs;
    return repeat;
}

int TMouseRepeat::ClearDelays()
{
    InitialDelayCounter = 0;
    DelayCounter = 0;
    return 0;
}

int TMouseRepeat::GetButton()
{
    if (Game->Mouse.GetMb() == 0) {
        ClearDelays();
        LastState = 0;
        return 0;
    }
    if (LastState == 0) {
        InitialDelayCounter = MsToTicks(InitialDelayLength);
        LastState = 1;
        return kFirstPress;
    }
    if (InitialDelayCounter > 0) {
        InitialDelayCounter -= Delta;
        if (InitialDelayCounter > 0) return 0;
        InitialDelayCounter = 0;
        DelayCounter = static_cast<int>(MsToTicks(DelayLength));
        return kRepeatedPress;
    }
    // A repeat delay that converts to 0 ticks leaves DelayCounter at 0, so no repeats follow.
    if (DelayCounter >= 1) {
        // Truncation drops a fraction: with 3 and a Delta of 0.5 the result is int(2.5) = 2.
        DelayCounter = static_cast<int>(static_cast<float>(DelayCounter) - Delta);
        if (DelayCounter <= 0) {
            DelayCounter = static_cast<int>(MsToTicks(DelayLength));
            return kRepeatedPress;
        }
    }
    return 0;
}
