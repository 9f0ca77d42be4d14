/*
 * Checks the random generator's ranges, its behaviour at empty and reversed bounds, its
 * repeatability from a seed, and a rough evenness of its draws. The seeds are fixed, so a run
 * gives the same result each time.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace tr {
namespace {

TEST(Random, IntegerRangeIncludesLowExcludesHigh) {
    Random r(42);
    bool seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 8);
        // These two stop the test before v - 3 could index outside the five flags.
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen[v - 3] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(9, 2), 9);
    for (int i = 0; i < 100; ++i) {  // the full int span does not overflow
        int v = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random r(7);
    // Starting far outside on the wrong sides makes the first draw replace both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.range(-2.5f, 2.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 2.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float u = r.value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_LT(lo, -2.4f);
    EXPECT_GT(hi, 2.4f);
    EXPECT_EQ(r.range(3.f, 3.f), 3.f);
    // Reversed float ends still give a value between them, unlike the integer form.
    float rev = r.range(5.f, 1.f);
    EXPECT_TRUE(rev >= 1.f && rev <= 5.f);
}

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
    // Fixed values: a change here changes every recorded script and test.
    Random r(12345);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(r.range(0, 100));
    // Reseeding a used object must give the same draws as constructing it with that seed.
    Random again(1);
    again.seed(12345);
    for (int v : got) EXPECT_EQ(again.range(0, 100), v);
    Random golden(0);
    EXPECT_EQ(golden.next_u64(), 0x99EC5F36CB75F2B4ull);
    Random other(12346);
    bool differs = false;
    for (int v : got) differs |= other.range(0, 100) != v;
    EXPECT_TRUE(differs);
}

TEST(Random, BelowIsRoughlyUniform) {
    Random r(99);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) ++counts[r.below(3)];
    // The standard deviation is about 82, so 400 leaves nearly five of them.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
    EXPECT_EQ(r.below(0), 0u);
}

}  // namespace
}  // namespace tr
