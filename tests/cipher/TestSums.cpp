/*
 * Tests the grid and key sums. The 72 cells are read from a recording page in cell order, their
 * texts are joined into one grid string, and their values are totalled. Five-character window sums
 * are taken over both the grid string and the working key. Each window is read by atoi rules
 * through toNumber, so leading zeros, blanks and other characters behave as atoi treats them.
 * Every total must wrap like 32-bit arithmetic and is checked against an exact 64-bit sum passed
 * through wrap32.
 */
#include "cipher/GridSums.h"
#include "cipher/NumberText.h"
#include "tests/cipher/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace cipher;
using ciphertest::wrap32;

namespace {

// The sum of w * w + 2 * w over the given windows, exactly, then wrapped.
std::int32_t expectedKeyWindowSum(std::initializer_list<std::int64_t> windows)
{
    // Summed exactly in 64 bits, so that wrap32 gives the reference for the code's 32-bit
    // wraparound.
    std::int64_t exact = 0;
    for (const std::int64_t w : windows)
        exact += w * w + 2 * w;
    return wrap32(exact);
}

TEST(TestSums, gridReadTakesEveryCellInCellOrder)
{
    // Even cells get their own index as text and odd cells stay empty, so a 0 at an odd index
    // shows that an empty text reads as 0.
    MapPage page = ciphertest::makePage(u"", u"");
    const std::array<int, 72> controls = ciphertest::cellControlsInOrder();
    for (std::size_t k = 0; k < controls.size(); ++k)
        page.setText(controls[k], k % 2 ? std::u16string() : toText(static_cast<std::int32_t>(k)));

    const GridRead grid = readGrid(page);

    // The page must be read once per cell, in exactly the order cellControlsInOrder gives.
    EXPECT_EQ(page.reads(), std::vector<int>(controls.begin(), controls.end()));
    for (std::size_t k = 0; k < controls.size(); ++k)
        EXPECT_EQ(grid.values[k], k % 2 ? 0 : static_cast<std::int32_t>(k)) << k;
    EXPECT_EQ(grid.texts[18], u"18"); // C-C, control 1153
}

TEST(TestSums, emptyGridSumsToZero)
{
    // A default GridRead has empty texts and zero values throughout.
    const GridRead grid;
    EXPECT_EQ(gridString(grid.texts), u"");
    EXPECT_EQ(gridTotal(grid.values), 0);
    EXPECT_EQ(gridWindowSum(u""), 0);
}

TEST(TestSums, zerosAndLeadingZerosCountInTheStringNotInTheValue)
{
    MapPage page = ciphertest::makePage(u"", u"");
    page.setText(1081, u"000");
    page.setText(1082, u"007");
    page.setText(1152, u"0");
    const GridRead grid = readGrid(page);

    EXPECT_EQ(grid.values[0], 0);
    EXPECT_EQ(grid.values[1], 7);
    EXPECT_EQ(grid.values[71], 0);
    // The texts are joined in cell order: "000" + "007" + "0" gives "0000070", so zeros that add
    // nothing to the total still lengthen the string.
    EXPECT_EQ(gridString(grid.texts), u"0000070");
    EXPECT_EQ(gridTotal(grid.values), 7);
    // Windows 00000, 00007, 00070, 0070, 070, 70, 0.
    EXPECT_EQ(gridWindowSum(gridString(grid.texts)), 7 + 70 + 70 + 70 + 70);
}

TEST(TestSums, longCellsSaturateAndTheTotalWraps)
{
    MapPage page = ciphertest::makePage(u"", u"");
    page.setText(1081, u"99999999999");
    page.setText(1153, u"2147483648");
    page.setText(1100, u"5");
    const GridRead grid = readGrid(page);

    // Texts past the int32 limit saturate to 2147483647, and two saturated cells plus 5 then wrap
    // in the total.
    EXPECT_EQ(grid.values[0], 2147483647);
    EXPECT_EQ(grid.values[18], 2147483647);
    EXPECT_EQ(gridTotal(grid.values), wrap32(2LL * 2147483647 + 5));
}

TEST(TestSums, gridWindowsRunAcrossCellsAndShortenAtTheEnd)
{
    struct WindowCase
    {
        std::u16string gridString;
        std::int32_t sum;
    };
    // Every character starts a window of up to five characters, so the last four windows are
    // shorter. For "12a45" the windows "12a45", "2a45", "a45", "45" and "5" read as 12, 2, 0, 45
    // and 5.
    const WindowCase cases[] = {
        {u"1234567", 12345 + 23456 + 34567 + 4567 + 567 + 67 + 7},
        {u"123", 123 + 23 + 3},
        {u"9", 9},
        {u"12345", 12345 + 2345 + 345 + 45 + 5},
        {u"00120", 120 + 120 + 120 + 20 + 0},   // leading zeros read as atoi reads them
        {u"12a45", 12 + 2 + 0 + 45 + 5},        // a window stops at its first other character
        {u" 1234", 1234 + 1234 + 234 + 34 + 4}, // and skips leading blanks
    };
    for (const WindowCase& c : cases)
        EXPECT_EQ(gridWindowSum(c.gridString), c.sum);

    CellTexts texts;
    texts[0] = u"12";
    texts[40] = u"345";
    // Only the non-empty cells 0 and 40 give text, joined with nothing between them.
    EXPECT_EQ(gridString(texts), u"12345");
}

TEST(TestSums, gridStringPastItsUsualLimitIsSummedWhole)
{
    // 30000 nines: 29996 full windows of 99999 and the four short ones; the sum passes 2^31 and wraps.
    const std::u16string nines(30000, u'9');
    // Windows start at 0 through 29995 with all five characters (29996 of them), and the four
    // short ones follow.
    EXPECT_EQ(gridWindowSum(nines), wrap32(29996LL * 99999 + 9999 + 999 + 99 + 9));
    const std::u16string limit(3033, u'9');
    // With 3033 nines the exact sum stays below 2^31, so no wrap is involved.
    EXPECT_EQ(gridWindowSum(limit), 3029 * 99999 + 9999 + 999 + 99 + 9);
}

TEST(TestSums, workingKeyIsRuneKeyThenSuffix)
{
    // The suffix arrives as a narrow string and is appended after the rune key, widened to UTF-16.
    EXPECT_EQ(makeWorkingKey(u"12", "314159265"), u"12314159265");
    EXPECT_EQ(makeWorkingKey(u"", "987654321"), u"987654321");
}

TEST(TestSums, keyWindowSumWrapsLikeThirtyTwoBitArithmetic)
{
    // One-digit rune key: ten windows, six whole and four shortened; 59265 squared passes 2^31.
    EXPECT_EQ(keyWindowSum(u"1314159265"),
              expectedKeyWindowSum({13141, 31415, 14159, 41592, 15926, 59265, 9265, 265, 65, 5}));
    EXPECT_EQ(keyWindowSum(u"59265"), expectedKeyWindowSum({59265, 9265, 265, 65, 5}));
    // 46341 is the smallest number whose square passes 2^31 - 1: 46341 squared is 2147488281.
    EXPECT_EQ(keyWindowSum(u"46341"), expectedKeyWindowSum({46341, 6341, 341, 41, 1}));
    EXPECT_LT(keyWindowSum(u"59265"), 0); // 59265 squared alone passes 2^31
}

TEST(TestSums, keyWindowSumOfTheLongestWorkingKey)
{
    // 10249 nines give 10245 full windows and four short ones.
    const std::u16string workingKey(10249, u'9');
    std::int64_t exact = 10245LL * (99999LL * 99999 + 2 * 99999);
    for (const std::int64_t w : {9999, 999, 99, 9})
        exact += w * w + 2 * w;
    EXPECT_EQ(keyWindowSum(workingKey), wrap32(exact));
}

// Working keys of every length up to a few hundred and the longest, of digits 0 to 9, against the windows one by
// one; and keys with other characters in them, which are read as atoi reads each window.
TEST(TestSums, keyWindowSumIsTheSumOfEveryWindow)
{
    std::mt19937 random(41);
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The reference works in unsigned 32 bits, which wrap modulo 2^32; cast back, that matches
    // two's-complement wrapping.
    const auto bySlices = [](const std::u16string& key) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < key.size(); ++i) {
            const auto w = static_cast<std::uint32_t>(toNumber(std::u16string_view(key).substr(i, 5)));
            sum += w * w + 2 * w;
        }
        return static_cast<std::int32_t>(sum);
    };
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    lengths.insert(lengths.end(), {1000, 4097, 10249});
    for (const std::size_t n : lengths) {
        std::u16string key;
        for (std::size_t i = 0; i < n; ++i)
            key.push_back(static_cast<char16_t>(u'0' + below(10)));
        EXPECT_EQ(keyWindowSum(key), bySlices(key)) << "length " << n;
        if (n > 0) {
            // One random character becomes a blank or a minus, depending on the parity of the
            // length, so atoi's blank skipping and sign reading are exercised in the middle of
            // windows.
            key[static_cast<std::size_t>(below(static_cast<int>(n)))] = n % 2 ? u' ' : u'-';
            EXPECT_EQ(keyWindowSum(key), bySlices(key)) << "length " << n << " with another character";
        }
    }
}

} // namespace
