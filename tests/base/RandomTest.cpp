// The random source draws the same numbers for a seed with every standard library, so a seed
// makes the same level on the desktop and in the page: its draws are its own arithmetic, and on
// GCC's library they are exactly what std::uniform_int_distribution drew from the same generator
// (the desktop's runs, scripts and pictures for a seed are unchanged).

#include "base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::Random;

struct Range {
    int from, to; // [from, to)
};
const Range ranges[] = {{0, 1},  {0, 2}, {0, 3},    {0, 4},     {0, 7},         {0, 16},
                        {-5, 5}, {3, 9}, {0, 1000}, {-100, -3}, {0, INT32_MAX}, {INT32_MIN, INT32_MAX}};

TEST(Random, EveryDrawLiesInItsRangeAndTheEmptyRangeGivesItsStart) {
    Random random(7);
    for (int k = 0; k < 20000; ++k) {
        const Range& r = ranges[k % std::size(ranges)];
        const int v = random.range(r.from, r.to);
        ASSERT_GE(v, r.from);
        ASSERT_LT(v, r.to);
        const float f = random.range(0.1f, 0.5f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(4, 2), 4);
    EXPECT_EQ(random.range(0.3f, 0.3f), 0.3f);
}

TEST(Random, ASeedDrawsTheSameNumbersEverywhere) {
    // Seed 7, the screenshots' seed: the first draws of the level generator's kinds of ranges.
    Random random(7);
    std::vector<int> drawn;
    for (const Range& r : ranges)
        drawn.push_back(random.range(r.from, r.to));
    const std::vector<int> expected{0, 1, 0, 3, 0, 0, 3, 8, 257, -31, 1622950103, 413127667};
    EXPECT_EQ(drawn, expected);
}

#if defined(__GLIBCXX__)
TEST(Random, DrawsWhatGccsDistributionDrewFromTheSameGenerator) {
    for (const std::uint64_t seed : {1ull, 7ull, 12345ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random ours(seed);
        std::mt19937_64 theirs(seed);
        for (int k = 0; k < 30000; ++k) {
            const Range& r = ranges[k % std::size(ranges)];
            ASSERT_EQ(ours.range(r.from, r.to), std::uniform_int_distribution<int>(r.from, r.to - 1)(theirs));
            const std::uint32_t grid = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(theirs);
            ASSERT_EQ(ours.range(0.0f, 1.0f), static_cast<float>(grid) / static_cast<float>(1u << 24));
        }
    }
}
#endif

} // namespace
