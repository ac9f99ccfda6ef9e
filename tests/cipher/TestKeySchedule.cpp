#include "cipher/CellFill.h"
#include "cipher/KeyNumber.h"
#include "cipher/KeySchedule.h"
#include "cipher/PointerCells.h"
#include "cipher/UnitSum.h"
#include "tests/cipher/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace cipher;
using ciphertest::cutByRange;
using ciphertest::wrap32;

namespace {

constexpr PassKind kAllPasses[] = {PassKind::FullPass, PassKind::RemainderPass, PassKind::SpreadMode};

// The slice product of the working key at p, from the digits themselves.
std::int32_t expectedSliceProduct(const std::u16string& key, std::size_t p)
{
    const auto number = [&](std::size_t from, std::size_t count) {
        std::int64_t value = 0;
        for (std::size_t i = from; i < from + count; ++i)
            value = value * 10 + (key[i] - u'0');
        return value;
    };
    return wrap32(number(p + 2, 6) * number(p, 5) * number(p + 4, 5));
}

// Every step of a plan, in the order the plan gives them.
std::vector<UnitStep> stepsOf(std::ptrdiff_t unitCount, std::ptrdiff_t runeKeyLength)
{
    std::vector<UnitStep> steps;
    forEachUnitStep(unitCount, runeKeyLength, [&steps](const UnitStep& step) { steps.push_back(step); });
    return steps;
}

TEST(TestKeySchedule, digitClassesGroupTheDigitsByThree)
{
    const std::u16string key = u"123456789";
    const int classes[] = {1, 2, 3, 1, 2, 3, 1, 2, 3};
    for (std::ptrdiff_t p = 0; p < 9; ++p)
        EXPECT_EQ(digitClass(key, p), classes[p]) << p;
    EXPECT_EQ(digitClass(u"0", 0), 0);
    EXPECT_EQ(digitClass(u"x", 0), 0);
    EXPECT_EQ(digitClass(u"1", 1), 0);
}

TEST(TestKeySchedule, classOneKeyNumberIsTheNineDigitSliceInEveryPass)
{
    const std::u16string key = u"47314159265";
    for (const PassKind pass : kAllPasses) {
        EXPECT_EQ(keyNumber(key, 0, 1, pass), 473141592);
        EXPECT_EQ(keyNumber(key, 1, 1, pass), 731415926);
    }
}

TEST(TestKeySchedule, classTwoKeyNumberIsCutOnlyInFullPasses)
{
    // "2", "85" and "28" before the suffix: a negative wrapped product, a ten-digit one and one the cut keeps.
    for (const std::u16string key : {u"2314159265", u"85314159265", u"28314159265"}) {
        const std::int32_t product = expectedSliceProduct(key, 0);
        EXPECT_EQ(sliceProduct(key, 0), product) << key.size();
        EXPECT_EQ(keyNumber(key, 0, 2, PassKind::FullPass), cutByRange(product));
        EXPECT_EQ(keyNumber(key, 0, 2, PassKind::RemainderPass), product);
        EXPECT_EQ(keyNumber(key, 0, 2, PassKind::SpreadMode), product);
    }
    const std::int32_t negative = expectedSliceProduct(u"2314159265", 0);
    ASSERT_LE(negative, -100000000);
    EXPECT_GT(keyNumber(u"2314159265", 0, 2, PassKind::FullPass), 0);         // the cut drops the sign
    EXPECT_EQ(keyNumber(u"85314159265", 0, 2, PassKind::FullPass), 10524688); // 1010524688, leading zero dropped
}

TEST(TestKeySchedule, classThreeKeyNumberIsTheUncutProductInEveryPass)
{
    const std::u16string key = u"3314159265";
    for (const PassKind pass : kAllPasses)
        EXPECT_EQ(keyNumber(key, 0, 3, pass), expectedSliceProduct(key, 0));
}

TEST(TestKeySchedule, pointerIndicesAreTwoOverlappingPairs)
{
    const std::u16string key = u"5738314159265";
    const PointerIndexPair first = PointerIndices(key, 0);
    EXPECT_EQ(first.first, u"57");
    EXPECT_EQ(first.second, u"73");
    // At the last rune-key position the pairs reach into the suffix.
    const PointerIndexPair last = PointerIndices(key, 3);
    EXPECT_EQ(last.first, u"83");
    EXPECT_EQ(last.second, u"31");
}

TEST(TestKeySchedule, cellControlOfFollowsTheCellIndexTable)
{
    // Rows A to I, columns A to H and then A again.
    const int table[9][9] = {
        {1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1081}, {1089, 1090, 1091, 1092, 1093, 1094, 1095, 1096, 1089},
        {1097, 1098, 1153, 1100, 1101, 1102, 1103, 1104, 1097}, {1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1105},
        {1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1113}, {1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 1121},
        {1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1129}, {1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1137},
        {1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1145},
    };
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const std::u16string index{char16_t(u'1' + row), char16_t(u'1' + column)};
            EXPECT_EQ(CellControlOf(index), std::optional<int>(table[row][column])) << row << column;
        }
    }
    for (const std::u16string_view other : {u"10", u"01", u"00", u"1", u"111", u"", u"a1", u" 1", u"1\uff11"})
        EXPECT_EQ(CellControlOf(other), std::nullopt) << other.size();
}

TEST(TestKeySchedule, pointerValuesComeFromTheGridAsRead)
{
    CellValues grid{};
    grid[0] = 11;          // A-A
    grid[64] = 99;         // I-A
    grid[16] = 39;         // C-A
    grid[18] = 2147483647; // C-C

    struct PointerCase
    {
        PointerIndexPair indices;
        PointerValues values;
    };
    const PointerCase cases[] = {
        {{u"19", u"99"}, {11, 99}}, {{u"39", u"33"}, {39, 2147483647}},
        {{u"11", u"19"}, {11, 11}},                            // the same cell twice
        {{u"91", u"99"}, {99, 99}}, {{u"10", u"19"}, {0, 11}}, // an index that names no cell gives 0
        {{u"34", u"12"}, {0, 0}},                              // empty cells
    };
    for (const PointerCase& c : cases) {
        const PointerValues values = ReadPointerValues(grid, c.indices);
        EXPECT_EQ(values.first, c.values.first) << std::string(c.indices.first.begin(), c.indices.first.end());
        EXPECT_EQ(values.second, c.values.second) << std::string(c.indices.second.begin(), c.indices.second.end());
    }
}

TEST(TestKeySchedule, pointerCellsAtEachKeyPosition)
{
    // Every cell holds 1000 + its position, so a value tells which cell it came from.
    CellValues grid{};
    for (std::size_t k = 0; k < grid.size(); ++k)
        grid[k] = static_cast<std::int32_t>(1000 + k);
    struct PositionCase
    {
        std::u16string workingKey;
        std::ptrdiff_t keyPosition;
        PointerValues values;
    };
    const PositionCase cases[] = {
        {u"123456789314159265", 0, {1001, 1010}}, // "12" A-B, "23" B-C
        {u"123456789314159265", 3, {1028, 1037}}, // "45" D-E, "56" E-F
        {u"123456789314159265", 6, {1055, 1056}}, // "78" G-H, "89" H-A
        {u"1234314159265", 3, {1026, 1016}},      // "43" D-C, then "31" C-A from the suffix
        {u"1234314159265", 2, {1019, 1026}},      // "34" C-D, "43" D-C
    };
    for (const PositionCase& c : cases) {
        const PointerValues values = ReadPointerValues(grid, PointerIndices(c.workingKey, c.keyPosition));
        EXPECT_EQ(values.first, c.values.first) << c.keyPosition;
        EXPECT_EQ(values.second, c.values.second) << c.keyPosition;
    }
}

TEST(TestKeySchedule, classCellsAreTheTwelveOfEachClass)
{
    EXPECT_EQ(classCells(1), (std::array<int, 12>{0, 1, 2, 3, 28, 29, 30, 31, 49, 51, 53, 55}));
    EXPECT_EQ(classCells(2), (std::array<int, 12>{8, 9, 10, 11, 36, 37, 38, 39, 57, 59, 61, 63}));
    EXPECT_EQ(classCells(3), (std::array<int, 12>{16, 17, 18, 19, 44, 45, 46, 47, 65, 67, 69, 71}));
}

TEST(TestKeySchedule, fillOfAnEmptyGridScalesTheMultipliers)
{
    const std::u16string key = u"12345314159265";
    struct FillCase
    {
        bool spread;
        std::int32_t base; // the slice at 0 of three times the slice at 3 of two or three
    };
    for (const FillCase c : {FillCase{false, 123 * 45}, FillCase{true, 123 * 453}}) {
        CellValues values{};
        FillEmptyCells(values, key, 0, c.spread);
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(values[static_cast<std::size_t>(row * 8 + column)], c.base * (10 * (row + 1) + column + 1));
        }
        const int classTotals[] = {536, 656, 776};
        for (int digit = 1; digit <= 3; ++digit) {
            std::int64_t sum = 0;
            for (const int cell : classCells(digit))
                sum += values[static_cast<std::size_t>(cell)];
            EXPECT_EQ(sum, std::int64_t{classTotals[digit - 1]} * c.base) << digit;
        }
    }
}

TEST(TestKeySchedule, fillTouchesOnlyCellsAtZeroAndOnlyOnce)
{
    CellValues values{};
    values[5] = 7;
    values[6] = 2147483647;
    values[7] = -3;
    FillEmptyCells(values, u"99999314159265", 0, false);
    EXPECT_EQ(values[5], 7);
    EXPECT_EQ(values[6], 2147483647);
    EXPECT_EQ(values[7], -3);
    EXPECT_EQ(values[0], 999 * 99 * 11);
    EXPECT_EQ(values[71], 999 * 99 * 98);

    const CellValues filled = values;
    FillEmptyCells(values, u"11111314159265", 1, true);
    EXPECT_EQ(values, filled);
}

TEST(TestKeySchedule, planLaysOutPassesPositionsAndWritePoints)
{
    using P = PassKind;
    constexpr P F = P::FullPass;
    constexpr P R = P::RemainderPass;
    constexpr P S = P::SpreadMode;
    struct PlanCase
    {
        std::ptrdiff_t units;
        std::ptrdiff_t runeKeyLength;
        std::vector<UnitStep> steps;
    };
    const PlanCase cases[] = {
        // Four digits, ten units: two full passes and a remainder pass of two.
        {10,
         4,
         {{0, F, false},
          {1, F, false},
          {2, F, false},
          {3, F, true},
          {0, F, false},
          {1, F, false},
          {2, F, false},
          {3, F, true},
          {0, R, false},
          {1, R, true}}},
        // n = L - 1: one full pass and a remainder pass of one unit.
        {4, 3, {{0, F, false}, {1, F, false}, {2, F, true}, {0, R, true}}},
        // L a multiple of n: no remainder pass.
        {6, 3, {{0, F, false}, {1, F, false}, {2, F, true}, {0, F, false}, {1, F, false}, {2, F, true}}},
        // One digit: every unit a full pass of its own.
        {3, 1, {{0, F, true}, {0, F, true}, {0, F, true}}},
        // n = L and n = L + 1: spread mode with stride 1.
        {3, 3, {{0, S, true}, {1, S, true}, {2, S, true}}},
        {3, 4, {{0, S, true}, {1, S, true}, {2, S, true}}},
        // n = 10, L = 3: stride 3.
        {3, 10, {{0, S, true}, {3, S, true}, {6, S, true}}},
        // One unit: key position 0.
        {1, 50, {{0, S, true}}},
    };
    for (const PlanCase& c : cases)
        EXPECT_EQ(stepsOf(c.units, c.runeKeyLength), c.steps) << c.units << " units, " << c.runeKeyLength;

    EXPECT_TRUE(stepsOf(0, 5).empty());
    EXPECT_TRUE(stepsOf(5, 0).empty());
}

TEST(TestKeySchedule, planAtTheUnitLimit)
{
    const std::vector<UnitStep> cyclic = stepsOf(2993, 7);
    ASSERT_EQ(cyclic.size(), 2993U);
    EXPECT_EQ(std::count_if(cyclic.begin(), cyclic.end(), [](const UnitStep& s) { return s.writeAfter; }), 428);
    // 427 full passes of seven end at unit 2988; a remainder pass of four follows.
    EXPECT_EQ(cyclic[2988], (UnitStep{6, PassKind::FullPass, true}));
    EXPECT_EQ(cyclic[2989], (UnitStep{0, PassKind::RemainderPass, false}));
    EXPECT_EQ(cyclic.back(), (UnitStep{3, PassKind::RemainderPass, true}));

    const std::vector<UnitStep> spread = stepsOf(2993, 10240);
    ASSERT_EQ(spread.size(), 2993U);
    EXPECT_EQ(spread.back(), (UnitStep{2992 * 3, PassKind::SpreadMode, true}));
}

// One unit worked by hand: rune key "1", so working key "1314159265", key position 0, class 1.
TEST(TestKeySchedule, characterKeyAddsFilledClassCellsButUnfilledPointers)
{
    CellValues values{};
    values[16] = 500; // C-A, named by the second pointer index "31"
    const CommandSums sums{500, 1000, 7};
    KeySchedule schedule(values, u"1314159265", sums);

    const std::int32_t key = schedule.characterKey(0, PassKind::FullPass);

    // Fill base 131 x 41; class 1 multipliers add up to 536. The first pointer "13" names A-C, empty on the page:
    // it adds 0 although the fill gave that cell 13 x 5371.
    const std::int32_t base = 131 * 41;
    EXPECT_EQ(schedule.cellValues()[2], 13 * base);
    EXPECT_EQ(schedule.cellValues()[16], 500);
    EXPECT_EQ(key, 536 * base + 131415926 + 0 + 500 + 7 + 500 + 1000);
    // A second unit at the same place: the filled pointer cell still adds nothing.
    EXPECT_EQ(schedule.characterKey(0, PassKind::FullPass), key);
}

TEST(TestKeySchedule, characterKeyIsTheCutOfAWrappedUnitSum)
{
    CellValues values{};
    values.fill(2000000000);
    const CommandSums sums{2000000000, 0, 0};
    KeySchedule schedule(values, u"1314159265", sums);
    // Twelve class cells and the two pointer cells "13" and "31", all at 2000000000, wrap many times.
    const std::int64_t exact = 14LL * 2000000000 + 131415926 + 2000000000;
    EXPECT_EQ(schedule.characterKey(0, PassKind::SpreadMode), cutByRange(wrap32(exact)));
}

// The schedule's own path for keys of the digits 1 to 9 gives what the steps one by one give, unit after unit.
TEST(TestKeySchedule, digitKeysGiveWhatTheStepsGive)
{
    std::mt19937 random(17);
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 200; ++round) {
        std::u16string workingKey;
        const int length = 10 + below(round % 4 == 0 ? 2000 : 40);
        for (int i = 0; i < length; ++i)
            workingKey.push_back(static_cast<char16_t>(u'1' + below(9)));
        CellValues grid{};
        for (std::int32_t& value : grid)
            value = below(3) == 0 ? 0 : (below(8) == 0 ? 2147483647 - below(1000) : below(100000000));
        const CommandSums sums{below(1 << 30) - (1 << 29), below(1 << 30), -below(1 << 30)};
        const PassKind pass = kAllPasses[below(3)];

        KeySchedule schedule(grid, workingKey, sums);
        CellValues values = grid;
        // Key positions from 0, as every command starts, leaving nine characters for the suffix.
        for (int unit = 0; unit < 20; ++unit) {
            const std::ptrdiff_t p = unit == 0 ? 0 : below(length - 9);
            const int digit = digitClass(workingKey, p);
            const std::int32_t number = keyNumber(workingKey, p, digit, pass);
            FillEmptyCells(values, workingKey, p, pass == PassKind::SpreadMode);
            const PointerValues pointers = ReadPointerValues(grid, PointerIndices(workingKey, p));
            const std::int32_t expected = characterKey(unitSum(digit, values, number, pointers, sums));
            ASSERT_EQ(schedule.characterKey(p, pass), expected) << "round " << round << ", unit " << unit;
            ASSERT_EQ(schedule.cellValues(), values);
        }
    }
}

// Whole cyclic plans: the keys kept from the first pass come back in every later full pass, and the remainder pass
// keeps its own, whose class-2 products go uncut.
TEST(TestKeySchedule, keysKeptForLaterPassesAreThoseTheStepsGive)
{
    std::mt19937 random(29);
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 60; ++round) {
        const int runeKeyLength = 1 + below(round % 3 == 0 ? 400 : 12);
        const int unitCount = runeKeyLength + 1 + below(3 * runeKeyLength + 5);
        std::u16string workingKey;
        for (int i = 0; i < runeKeyLength; ++i)
            workingKey.push_back(static_cast<char16_t>(u'1' + below(9)));
        workingKey += u"314159265";
        CellValues grid{};
        for (std::int32_t& value : grid)
            value = below(3) == 0 ? 0 : below(100000000);
        const CommandSums sums{below(1 << 30), below(1 << 30), -below(1 << 30)};

        KeySchedule schedule(grid, workingKey, sums);
        CellValues values = grid;
        int unit = 0;
        forEachUnitStep(unitCount, runeKeyLength, [&](const UnitStep& step) {
            const std::ptrdiff_t p = step.keyPosition;
            const int digit = digitClass(workingKey, p);
            FillEmptyCells(values, workingKey, p, false);
            const PointerValues pointers = ReadPointerValues(grid, PointerIndices(workingKey, p));
            const std::int32_t expected =
                characterKey(unitSum(digit, values, keyNumber(workingKey, p, digit, step.pass), pointers, sums));
            EXPECT_EQ(schedule.characterKey(p, step.pass), expected) << "round " << round << ", unit " << unit;
            ++unit;
        });
    }
}

TEST(TestKeySchedule, aPositionWithoutDigitClassIsNotWorked)
{
    KeySchedule schedule(CellValues{}, u"0314159265", CommandSums{});
    EXPECT_EQ(schedule.characterKey(0, PassKind::FullPass), kNoCharacterKey);
    // Not worked at all: not even the fill.
    EXPECT_EQ(schedule.cellValues(), CellValues{});
}

} // namespace
