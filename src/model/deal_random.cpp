/*
 * Turns a deal number into a repeatable stream of integers. Seed clears the 64-bit state and mixes
 * the number in between two steps of Next. Next advances the state and scrambles the old state
 * into 32 output bits. Rand maps those bits onto a closed range, and ParseDealNumber checks what a
 * player typed before it becomes a seed.
 */
#include "model/deal_random.h"

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// Any odd increment; this one is fixed for good.
constexpr uint64_t kIncrement = 0x4f52494c5759ULL * 2 + 1;
}  // namespace

void DealRandom::Seed(uint32_t dealNumber)
{
    state_ = 0;
    Next();
    // The number is ORed with itself shifted left by 17, which puts its bits in both the high and
    // the low half of the state.
    state_ += 0x853c49e6748fea9bULL ^ (uint64_t{dealNumber} << 17 | dealNumber);
    Next();
}

uint32_t DealRandom::Next()
{
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    // The output comes from the state before this step, not the new one.
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int DealRandom::Rand(int lo, int hi)
{
    // The span is formed in 64 bits, so Rand(INT_MIN, INT_MAX) gives 2^32 without overflow; then
    // limit is 2^32 and every draw is kept.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Values past the last whole multiple of the span are drawn again, so
    // every value is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(x % span));
}

std::optional<uint32_t> ParseDealNumber(std::string_view typed)
{
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    // At most seven digits can reach the loop, so number stays below 10^7 and cannot overflow.
    if (typed.empty() || typed.size() > static_cast<size_t>(kDealNumberDigits)) return std::nullopt;
    uint32_t number = 0;
    for (const char c : typed) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    // "0" and "0000000" parse to zero and are refused here.
    if (number == 0 || number > kMaxDealNumber) return std::nullopt;
    return number;
}
