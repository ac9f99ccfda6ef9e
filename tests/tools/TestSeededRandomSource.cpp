#include "tests/tools/ScriptedSource.h"
#include "tests/tools/SeededRandomSource.h"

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
    expectDrawsCoverTheRange(source);
}
