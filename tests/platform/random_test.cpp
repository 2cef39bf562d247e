/*
 * Checks that two generators with the same seed give identical draws, that Rand reaches both of
 * its inclusive bounds, that Rnd stays in [lo, hi), and that reversed bounds still work.
 */
#include <gtest/gtest.h>

#include "platform/random.h"

TEST(RandomTest, SameSeedSameSequenceAndRangesClosed)
{
    platform::Random a(42), b(42);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.Rand(3, 7);
        ASSERT_EQ(x, b.Rand(3, 7));
        ASSERT_GE(x, 3);
        ASSERT_LE(x, 7);
        sawLo |= x == 3;
        sawHi |= x == 7;
        const float f = a.Rnd(1.0f, 2.0f);
        b.Rnd(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 2.0f);
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(a.Rand(5, 5), 5);
    const int swapped = a.Rand(9, 2);
    EXPECT_GE(swapped, 2);
    EXPECT_LE(swapped, 9);
}
