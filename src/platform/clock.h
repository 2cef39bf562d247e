#pragma once
#include <cstdint>

namespace platform {

// The millisecond counter everything in the game is timed by. It is a 32-bit
// signed count that may wrap; callers treat a reading smaller than the last
// one as a wrap, never as negative time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int32_t Millisecs() = 0;
    // Gives the processor away for about `ms` milliseconds.
    virtual void Delay(int ms) = 0;
};

// The real clock: milliseconds since the program (not the system) started,
// so it takes about 24.8 days of play before it wraps.
class SystemClock final : public Clock {
public:
    SystemClock();
    int32_t Millisecs() override;
    void Delay(int ms) override;

private:
    int64_t startNs_;
};

// A clock that only moves when told to; tests and benchmarks drive it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int32_t start = 0) : now_(start) {}
    int32_t Millisecs() override { return now_; }
    void Delay(int ms) override { Advance(ms); }
    void Set(int32_t now) { now_ = now; }
    void Advance(int32_t ms) { now_ = static_cast<int32_t>(static_cast<uint32_t>(now_) + static_cast<uint32_t>(ms)); }

private:
    int32_t now_;
};

}  // namespace platform
