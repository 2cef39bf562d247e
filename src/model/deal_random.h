#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The chance behind a numbered deal. A board and a deal number give the same
// tiles on every machine and every build, so the numbers come from this
// generator alone (a PCG32: 64-bit state, fixed integer arithmetic, no
// library distributions), seeded from the deal number. Changing anything
// here changes every numbered deal a player may have written down.
class DealRandom {
public:
    explicit DealRandom(uint32_t dealNumber = 1) { Seed(dealNumber); }

    void Seed(uint32_t dealNumber);
    uint32_t Next();
    // A uniform integer in the closed range [lo, hi] (lo <= hi).
    int Rand(int lo, int hi);

private:
    uint64_t state_ = 0;
};

// Deal numbers run from 1 to kMaxDealNumber: seven digits, short enough to
// pass on to a friend.
inline constexpr uint32_t kMaxDealNumber = 9'999'999;
inline constexpr int kDealNumberDigits = 7;

// The number a player typed: digits only (spaces around are forgiven), 1 to
// kMaxDealNumber; nothing otherwise.
std::optional<uint32_t> ParseDealNumber(std::string_view typed);
