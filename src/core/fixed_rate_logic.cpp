/*
 * Turns elapsed clock time into fractional logic ticks of MS milliseconds each and leaves the
 * count in NumTicks. Calc averages drawn frames through the History ring. CalcAfterRest owes a
 * rest unsmoothed. A moved window restarts timing through Init.
 */
#include "core/fixed_rate_logic.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/system.h"

namespace {

using platform::ClockNow;

}  // namespace

void TFixedRateLogic::Init()
{
    CalcMS();
    LastTime = ClockNow();
    NumTicks = 0;
    LastNumTicks = 1.0;
    SetDelta(1.0f);
    // The next FirstMax frames bypass the history, so a restart is not shaped by stale frame
    // times.
    First = FirstMax;
}

void TFixedRateLogic::Create()
{
    // The ring keeps at least one entry even when HistorySizeMax is zero or negative; the clamps
    // keep the size and counter inside it.
    History.assign(static_cast<size_t>(HistorySizeMax > 0 ? HistorySizeMax : 1), 0);
    if (HistorySize > static_cast<int>(History.size())) HistorySize = static_cast<int>(History.size());
    if (HistoryCounter >= static_cast<int>(History.size())) HistoryCounter = 0;
}

void TFixedRateLogic::CalcMS()
{
    // Framerate is truncated to a whole number first: 200 gives 5 ms a tick.
    MS = 1000.0f / static_cast<float>(static_cast<int>(Framerate));
}

void TFixedRateLogic::RestartAfterWindowMoved()
{
    // The time the move took must not come back as ticks.
    if (platform::System* system = platform::Get().system) {
        int left = 0, top = 0;
        system->WindowPosition(left, top);
        if (left != game_.WindowX || top != game_.WindowY) {
            Init();
            game_.SetWindowCoords();
            game_.SetClientCoords();
        }
    }
}

void TFixedRateLogic::CalcAfterRest()
{
    RestartAfterWindowMoved();
    const int now = ClockNow();
    // A rest owes at most kRestMaxMs / MS ticks, which is 200 at 5 ms.
    const double ms = now < LastTime ? 0.0 : std::min<double>(now - LastTime, kRestMaxMs);
    NumTicks = ms / MS;
    LastTime = now;
    LastNumTicks = NumTicks;
}

void TFixedRateLogic::Calc()
{
    RestartAfterWindowMoved();

    const int now = ClockNow();
    if (now < LastTime) {
        // The counter wrapped or jumped back: repeat the last frame instead of
        // owing negative time.
        NumTicks = LastNumTicks;
    } else {
        TmpMS = now - LastTime;
        // With Threshold 50 and MS 5, one frame owes at most 10 ticks.
        if (TmpMS > Threshold) TmpMS = Threshold;

        double avg;
        if (First > 0 || History.empty()) {
            if (First > 0) --First;
            avg = TmpMS;
        } else {
            History[static_cast<size_t>(HistoryCounter)] = static_cast<int>(TmpMS);
            long sum = 0;
            for (int i = 0; i < HistorySize; ++i) sum += History[static_cast<size_t>(i)];
            avg = static_cast<double>(sum) / HistorySize;
            // The ring grows by one slot a frame up to HistorySizeMax, and the counter wraps at
            // the current size, so the average covers only the frames stored so far.
            ++HistoryCounter;
            if (HistorySize < HistorySizeMax) ++HistorySize;
            if (HistoryCounter >= HistorySize) HistoryCounter = 0;
        }

        if (JitterCorrection) {
            // With the flip locked to the vertical blank a short frame is a
            // real speed-up, not jitter: use it as it is.
            if (IgnoreHistoryOnSpeedUp && game_.VSync == 1 && TmpMS < avg - 1) avg = TmpMS;
            // An average of 17 ms at 5 ms a tick owes 3.4 ticks.
            NumTicks = avg / MS;
        } else {
            NumTicks = TmpMS / MS;
        }
    }
    LastTime = now;
    LastNumTicks = NumTicks;
}

void TFixedRateLogic::SetDelta(float ticks)
{
    Delta = ticks * DeltaMultiplier;
}

void TFixedRateLogic::HistoryClear()
{
    for (int i = 0; i < HistorySize && i < static_cast<int>(History.size()); ++i) History[static_cast<size_t>(i)] = 0;
    HistorySize = 1;
    HistoryCounter = 0;
}
