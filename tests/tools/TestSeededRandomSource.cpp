#include "SeededRandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<int> firstDraws(std::uint32_t seed, int count)
{
    keygen::SeededRandomSource source(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(source.draw());
    return draws;
}

} // namespace

// The well-known opening of the original platform's rand() after srand(1).
TEST(SeededRandomSource, SeedOneGivesTheReferenceSequence)
{
    const std::vector<int> expected{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    EXPECT_EQ(firstDraws(1, 10), expected);
}

TEST(SeededRandomSource, StateWrapsModulo2To32)
{
    // 0xFFFFFFFF * 214013 + 2531011 leaves 2316998 modulo 2^32; its bits 16..30 are 35.
    EXPECT_EQ(firstDraws(0xFFFFFFFFu, 1).front(), 35);
    // Seed 0: the first state is the increment alone, 2531011 >> 16 = 38.
    EXPECT_EQ(firstDraws(0, 1).front(), 38);
}

TEST(SeededRandomSource, SameSeedSameSequenceOtherSeedOtherSequence)
{
    EXPECT_EQ(firstDraws(20241101, 1000), firstDraws(20241101, 1000));
    EXPECT_NE(firstDraws(20241101, 1000), firstDraws(20241102, 1000));
}

TEST(SeededRandomSource, DrawsStayIn15Bits)
{
    keygen::SeededRandomSource source(7);
    int lowest = keygen::kMaxDraw;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int r = source.draw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, keygen::kMaxDraw);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // The whole range is reached, not only part of it.
    EXPECT_LT(lowest, 64);
    EXPECT_GT(highest, keygen::kMaxDraw - 64);
}
