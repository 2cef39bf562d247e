#pragma once
#include <cstdint>

namespace platform {

// A small, fully specified generator (xoshiro128**), so that a seed gives the
// same deals on every compiler and standard library.
class Random {
public:
    explicit Random(uint32_t seed = 0x4f52494cu) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t Next();
    // Uniform integer in the closed range [lo, hi]; the bounds may come in
    // either order.
    int Rand(int lo, int hi);
    // Uniform float in [lo, hi).
    float Rnd(float lo = 0.0f, float hi = 1.0f);

private:
    uint32_t s_[4];
};

// The one generator the game draws from. Start-up seeds it from the clock;
// tests seed it themselves.
Random& Rng();

}  // namespace platform
