#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Keeps a display that was asked to wait for the vertical blank from
// running flat out when it cannot: a software renderer or a virtual display
// returns from every flip at once, and the game would then spin a whole core
// drawing frames nobody sees. The pacer watches how long synced flips take;
// once they keep coming back in well under a refresh period it sleeps after
// each flip until the next period is due. A display whose flips really wait
// is never slowed down.
class FramePacer {
public:
    using Nanos = int64_t;
    // Frames in a row that must come back early before pacing starts: the
    // first flips of a real vsync display may return early while the
    // driver's queue fills.
    static constexpr int kEarlyFramesToPace = 10;

    FramePacer(std::function<Nanos()> now, std::function<void(Nanos)> sleep);
    // A pacer on the steady clock that sleeps the thread.
    FramePacer();

    // Refresh rate to pace to; 0 or less means unknown and gives 60 Hz.
    void SetRefreshRate(int hz);
    // Pace from the first synced flip, without watching: for displays known
    // not to wait (the renderer refused vsync).
    void SetDisplayCannotWait(bool cannotWait);
    // Forget what was learnt (a new display was opened).
    void Reset();

    // Called right before and right after every flip; `sync` is what the
    // flip asked for. Unsynced flips are never delayed. A display that
    // starts waiting for the blank after all (a window coming back from
    // being hidden) is noticed by flips that block, and pacing stops.
    void BeforeFlip();
    void AfterFlip(bool sync);

    bool Pacing() const { return cannotWait_ || learntEarly_; }
    Nanos Period() const { return period_; }

private:
    std::function<Nanos()> now_;
    std::function<void(Nanos)> sleep_;
    Nanos period_ = 1000000000 / 60;
    Nanos lastFlip_ = -1;
    Nanos flipStart_ = -1;
    Nanos deadline_ = -1;
    int earlyFrames_ = 0;
    bool learntEarly_ = false;
    bool cannotWait_ = false;
};

}  // namespace platform
