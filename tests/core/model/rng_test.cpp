/*
 * Pins the random number generator to its exact sequence, so that one seed gives the same draws on
 * every platform.
 */
#include <gtest/gtest.h>

#include "model/rng.h"

namespace orv {
namespace {

TEST(Rng, FollowsTheLinearCongruentialSequence)
{
    Rng rng;
    rng.seed(1);
    // state 1 -> 1*214013+2531011 = 2745024 -> >>16 = 41
    EXPECT_EQ(rng.rand(), 41);
    EXPECT_EQ(rng.rand(), 18467);
    EXPECT_EQ(rng.rand(), 6334);
    EXPECT_EQ(rng.rand(), 26500);
}

TEST(Rng, WrapsModulo2To32AndStaysIn15Bits)
{
    Rng rng;
    rng.seed(0xFFFFFFFFu);
    for (int i = 0; i < 10000; ++i) {
        const int v = rng.rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
    rng.seed(0xFFFFFFFFu);
    rng.rand();
    // 0xFFFFFFFF acts as -1 modulo 2^32, which makes this 2531011 - 214013 = 2316998.
    EXPECT_EQ(rng.state, 0xFFFFFFFFu * 214013u + 2531011u);
}

}  // namespace
}  // namespace orv
