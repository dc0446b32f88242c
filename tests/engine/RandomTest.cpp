// SPDX-License-Identifier: MIT
// The game's generator must give glibc's sequence for every seed: the play
// digests, the level table and every saved replay rest on it, and other C
// libraries (the browser's among them) give other numbers for the same seed.

#include "Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

std::vector<int> draw(unsigned seed, int count) {
    tamo::srand(seed);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(tamo::rand());
    }
    return numbers;
}

// glibc's first numbers, written down once: these hold where the test runs
// on another C library too.
TEST(Random, givesGlibcsKnownFirstNumbers) {
    const std::vector<int> seedOne = {1804289383, 846930886, 1681692777, 1714636915, 1957747793};
    EXPECT_EQ(draw(1, 5), seedOne);
    // glibc takes a seed of 0 as 1.
    EXPECT_EQ(draw(0, 5), seedOne);
    EXPECT_EQ(draw(42, 3), (std::vector<int>{71876166, 708592740, 1483128881}));
}

#if defined(__GLIBC__)
// Against the C library itself, over long runs and seeds that reach the
// corners of Schrage's arithmetic: 0, seeds past 2^31 (negative as the
// signed words glibc computes on) and the largest unsigned seed.
TEST(Random, reproducesGlibcForManySeeds) {
    const unsigned seeds[] = {0u,          1u,          2u,           7u,
                              2024u,       127773u,     2147483646u,  2147483647u,
                              2147483648u, 3000000000u, UINT_MAX - 1, UINT_MAX};
    for (unsigned seed : seeds) {
        std::srand(seed);
        std::vector<int> expected;
        for (int i = 0; i < 2000; ++i) {
            expected.push_back(std::rand());
        }
        EXPECT_EQ(draw(seed, 2000), expected) << "seed " << seed;
    }
}
#endif

// Reseeding starts the sequence over, whatever was drawn before; the count
// of draws (read by the replay) grows by one a number.
TEST(Random, reseedingRestartsAndDrawsAreCounted) {
    const std::vector<int> first = draw(99, 50);
    const unsigned long before = cargotte_random_draws();
    EXPECT_EQ(draw(99, 50), first);
    EXPECT_EQ(cargotte_random_draws() - before, 50u);
    EXPECT_NE(draw(100, 50), first);
}

} // namespace
