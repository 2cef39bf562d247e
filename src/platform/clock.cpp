/*
 * Reads the steady clock in nanoseconds, relative to when this SystemClock was built, and sleeps
 * on request.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SystemClock::SystemClock() : startNs_(SteadyNs()) {}

int32_t SystemClock::Millisecs()
{
    const int64_t ms = (SteadyNs() - startNs_) / 1000000;
    // Going through uint32_t keeps the low 32 bits, so the count wraps as Clock allows.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void SystemClock::Delay(int ms)
{
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
