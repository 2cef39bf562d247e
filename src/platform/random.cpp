/*
 * Random holds four 32-bit xoshiro128** words seeded through a SplitMix sequence. Next advances
 * them, Rand and Rnd build on Next, and Rng lazily creates one shared instance.
 */
#include "platform/random.h"

namespace platform {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& state)
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::Seed(uint32_t seed)
{
    uint64_t state = seed;
    for (uint32_t& word : s_) word = SplitMix(state);
    // An all-zero state would yield zeros forever, so one word is forced nonzero.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::Next()
{
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Rand(int lo, int hi)
{
    if (lo > hi) {
        const int t = lo;
        lo = hi;
        hi = t;
    }
    // In 64 bits span reaches 2^32 for the full int range without overflow; e.g. span 3 makes
    // limit 4294967295, so only the top draw is retried.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(x % span));
}

float Random::Rnd(float lo, float hi)
{
    const float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * unit;
}

Random& Rng()
{
    static Random generator;
    return generator;
}

}  // namespace platform
