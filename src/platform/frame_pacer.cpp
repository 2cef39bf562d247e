#include "platform/frame_pacer.h"

#include <chrono>
#include <thread>

namespace platform {

FramePacer::FramePacer(std::function<Nanos()> now, std::function<void(Nanos)> sleep)
    : now_(std::move(now)), sleep_(std::move(sleep))
{
}

FramePacer::FramePacer()
    : FramePacer(
          [] {
              return static_cast<Nanos>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count());
          },
          [](Nanos ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); })
{
}

void FramePacer::SetRefreshRate(int hz)
{
    period_ = 1000000000 / (hz > 0 ? hz : 60);
}

void FramePacer::SetDisplayCannotWait(bool cannotWait)
{
    cannotWait_ = cannotWait;
}

void FramePacer::Reset()
{
    lastFlip_ = -1;
    deadline_ = -1;
    earlyFrames_ = 0;
    learntEarly_ = false;
}

void FramePacer::BeforeFlip()
{
    flipStart_ = now_();
}

void FramePacer::AfterFlip(bool sync)
{
    Nanos now = now_();
    if (sync && learntEarly_ && flipStart_ >= 0 && now - flipStart_ >= period_ / 4) {
        // The flip itself waited: the display does its own pacing now, and
        // sleeping as well could make frames miss every other blank.
        learntEarly_ = false;
        earlyFrames_ = 0;
        deadline_ = -1;
    }
    flipStart_ = -1;
    if (!sync) {
        // The next synced flip starts a fresh cadence.
        lastFlip_ = now;
        deadline_ = -1;
        earlyFrames_ = 0;
        return;
    }
    if (!Pacing()) {
        // A flip that waited for the blank comes back a whole period (or
        // several) after the one before, give or take a little jitter; a
        // clearly shorter frame means it did not wait.
        if (lastFlip_ >= 0 && now - lastFlip_ < period_ * 85 / 100) {
            if (++earlyFrames_ >= kEarlyFramesToPace) learntEarly_ = true;
        } else {
            earlyFrames_ = 0;
        }
    }
    if (Pacing()) {
        if (deadline_ < 0 || now > deadline_ + period_) {
            // First paced frame, or more than a frame late: start the
            // cadence from now instead of rushing to catch up.
            deadline_ = now;
        } else if (now < deadline_) {
            sleep_(deadline_ - now);
            now = now_();
        }
        deadline_ += period_;
    }
    lastFlip_ = now;
}

}  // namespace platform
