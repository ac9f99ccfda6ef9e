#include "tests/tools/ScriptedSource.h"
#include "tests/tools/SeededRandomSource.h"
#include "tools/RandomKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// Records the draws that pass through it.
class RecordingSource final : public keygen::RandomSource
{
public:
    explicit RecordingSource(keygen::RandomSource& inner) : m_inner(inner) {}

    int draw() override
    {
        m_draws.push_back(m_inner.draw());
        return m_draws.back();
    }

    const std::vector<int>& draws() const { return m_draws; }

private:
    keygen::RandomSource& m_inner;
    std::vector<int> m_draws;
};

bool isGlyphCode(const std::string& code)
{
    if (code.size() < 6 || code.size() > 8)
        return false;
    if (code.front() < '1' || code.front() > '8')
        return false;
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '8'; });
}

std::vector<std::string> splitCodes(const std::string& text)
{
    std::vector<std::string> codes(1);
    for (const char c : text) {
        if (c == '-')
            codes.emplace_back();
        else
            codes.back().push_back(c);
    }
    return codes;
}

struct CodeCase
{
    const char* name;
    std::vector<int> draws;
    const char* code;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class GlyphCodeDraws : public ::testing::TestWithParam<CodeCase>
{
};

} // namespace

// Every draw of the script is taken, in order, and no more: the length, then one per digit, with
// the extra draw straight after a first digit of 0.
TEST_P(GlyphCodeDraws, TakesTheDrawsInOrder)
{
    const CodeCase& c = GetParam();
    ScriptedSource source(c.draws);
    EXPECT_EQ(keygen::makeGlyphCode(source), c.code);
    EXPECT_EQ(source.used(), c.draws.size());
}

INSTANTIATE_TEST_SUITE_P(Scripts, GlyphCodeDraws,
                         ::testing::Values(
                             // A length draw that is a multiple of 3 gives six digits: seven draws.
                             CodeCase{"six", {0, 1, 2, 3, 4, 5, 6}, "123456"},
                             // A length draw leaving 2 gives eight digits; a first digit of 0 takes one draw more: ten.
                             CodeCase{"eightWithRedraw", {2, 0, 5, 1, 2, 3, 4, 5, 6, 7}, "61234567"},
                             // Eight digits without the redraw: nine draws.
                             CodeCase{"eightWithoutRedraw", {5, 3, 1, 2, 3, 4, 5, 6, 7}, "31234567"},
                             // 9 mod 9 is 0 and so is redrawn; 32767 mod 8 is 7, the first digit 8. Later zeros stay.
                             CodeCase{"sevenRedrawToEight", {1, 9, 32767, 0, 9, 17, 26, 8, 32767}, "8008887"},
                             // 32767 mod 3 is 1: seven digits. Zeros after a first digit are not redrawn.
                             CodeCase{"sevenZerosAfterFirst", {32767, 8, 0, 0, 0, 0, 0, 0}, "8000000"},
                             // A redraw that is a multiple of 8 gives the first digit 1; 35 mod 9 is 8.
                             CodeCase{"redrawToOne", {5, 18, 8, 35, 35, 35, 35, 35, 35, 35}, "18888888"},
                             // The largest digit draw: 32766 mod 9 is 6.
                             CodeCase{"largeDraws", {32766, 32766, 32765, 32764, 32763, 32762, 32761}, "654321"}),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST(GlyphText, CodesFollowOneAnotherWithOneDashBetween)
{
    // The first code's seven draws, then the second code's ten.
    ScriptedSource source({0, 1, 2, 3, 4, 5, 6, 2, 0, 5, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(keygen::makeGlyphText(2, source), "123456-61234567");
    EXPECT_EQ(source.used(), 17u);
}

TEST(GlyphText, IsTheCodesMadeOneAfterTheOther)
{
    keygen::SeededRandomSource textSource(99);
    keygen::SeededRandomSource codeSource(99);
    std::string expected;
    for (int i = 0; i < 5; ++i) {
        if (i)
            expected += '-';
        expected += keygen::makeGlyphCode(codeSource);
    }
    EXPECT_EQ(keygen::makeGlyphText(5, textSource), expected);
}

TEST(GlyphText, OneCodeHasNoDash)
{
    keygen::SeededRandomSource source(3);
    const std::string text = keygen::makeGlyphText(1, source);
    EXPECT_EQ(text.find('-'), std::string::npos);
    EXPECT_TRUE(isGlyphCode(text)) << text;
}

TEST(GlyphText, SeventyTwoCodesHaveSeventyOneDashes)
{
    for (const std::uint32_t seed : {0u, 1u, 1730000000u, 0xFFFFFFFFu}) {
        keygen::SeededRandomSource source(seed);
        const std::string text = keygen::makeGlyphText(keygen::kMaxGlyphCount, source);
        EXPECT_EQ(std::count(text.begin(), text.end(), '-'), 71) << text;
        EXPECT_LE(text.size(), 72u * 8u + 71u);
        const std::vector<std::string> codes = splitCodes(text);
        ASSERT_EQ(codes.size(), 72u);
        for (const std::string& code : codes)
            EXPECT_TRUE(isGlyphCode(code)) << code << " in " << text;
    }
}

TEST(GlyphText, SameSeedSameText)
{
    keygen::SeededRandomSource first(1730000000);
    keygen::SeededRandomSource second(1730000000);
    EXPECT_EQ(keygen::makeGlyphText(72, first), keygen::makeGlyphText(72, second));
}

TEST(GlyphText, CountBelowOneIsEmptyAndDrawsNothing)
{
    for (const int count : {0, -1}) {
        ScriptedSource source({});
        EXPECT_EQ(keygen::makeGlyphText(count, source), "");
        EXPECT_EQ(source.used(), 0u);
    }
}

// Over many seeds of the reference source: the digit rules and the draw count of every code.
TEST(GlyphCode, RulesHoldOnTheReferenceSource)
{
    std::array<int, 9> lengths{};
    int redraws = 0;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        keygen::SeededRandomSource seeded(seed);
        RecordingSource source(seeded);
        const std::string code = keygen::makeGlyphCode(source);
        ASSERT_TRUE(isGlyphCode(code)) << "seed " << seed << ": " << code;
        const std::vector<int>& draws = source.draws();
        const std::size_t length = std::size_t(draws[0] % 3 + 6);
        ASSERT_EQ(code.size(), length);
        ++lengths[length];
        const bool redrawn = draws[1] % 9 == 0;
        EXPECT_EQ(draws.size(), length + (redrawn ? 2 : 1)) << "seed " << seed;
        if (redrawn) {
            ++redraws;
            EXPECT_EQ(code[0], char('1' + draws[2] % 8)) << "seed " << seed;
        }
    }
    // The sample went through every length and through the redraw.
    EXPECT_GT(lengths[6], 0);
    EXPECT_GT(lengths[7], 0);
    EXPECT_GT(lengths[8], 0);
    EXPECT_GT(redraws, 0);
}

TEST(RuneKey, OneDrawPerDigitModulo8PlusOne)
{
    ScriptedSource source({0, 8, 7, 15, 32767, 32760, 1, 6});
    EXPECT_EQ(keygen::makeRuneKey(8, source), "11888127");
    EXPECT_EQ(source.used(), 8u);
}

TEST(RuneKey, LengthBelowOneIsEmptyAndDrawsNothing)
{
    for (const int length : {0, -5}) {
        ScriptedSource source({});
        EXPECT_EQ(keygen::makeRuneKey(length, source), "");
        EXPECT_EQ(source.used(), 0u);
    }
}

TEST(RuneKey, DigitsOneToEightOnTheReferenceSource)
{
    keygen::SeededRandomSource source(1730000000);
    const std::string key = keygen::makeRuneKey(keygen::kMaxRuneLength, source);
    ASSERT_EQ(key.size(), std::size_t(keygen::kMaxRuneLength));
    std::array<int, 10> seen{};
    for (const char c : key) {
        ASSERT_TRUE(c >= '1' && c <= '8') << c;
        ++seen[std::size_t(c - '0')];
    }
    // 1280 of each is the expectation; every digit shows up near it.
    for (int d = 1; d <= 8; ++d) {
        EXPECT_GT(seen[std::size_t(d)], 1000) << d;
        EXPECT_LT(seen[std::size_t(d)], 1560) << d;
    }
}

TEST(RuneKey, SameSeedSameKey)
{
    keygen::SeededRandomSource first(5);
    keygen::SeededRandomSource second(5);
    EXPECT_EQ(keygen::makeRuneKey(500, first), keygen::makeRuneKey(500, second));
}
