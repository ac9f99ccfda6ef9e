/*
 * Checks the number and text helpers the cipher is built on, and the unit decoding that uses them.
 * Reading text is held to C atoi rules with saturation at the 32-bit limits, and writing is held
 * to printf's "%d", checked against snprintf for every output length. The nine-character cut, the
 * five-digit cut and the key slice are pinned down by tables of edge cases. DecodeUnit and
 * WriteUnitText then turn a cipher number and a character key into one UTF-16 code unit and its
 * text.
 */
#include "cipher/NumberText.h"
#include "cipher/UnitDecoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace cipher;

namespace {

// One text and its number; the read table and the write table both use it, and the write table
// holds only texts in their "%d" form.
struct TextCase
{
    std::u16string text;
    std::int32_t value;
};

TEST(TestNumberText, readsTextAsAtoiDoes)
{
    const TextCase cases[] = {
        {u"", 0},
        {u"0", 0},
        {u"123", 123},
        {u"00012", 12},
        {u"  42", 42},
        {u" \t\n\v\f\r7", 7},
        {u"+7", 7},
        {u"-5", -5},
        {u"12ab", 12},
        {u"12 34", 12},
        {u"abc", 0},
        {u" ", 0},
        {u"-", 0},
        {u"+-3", 0},
        {u"- 3", 0},
        {u"999999999", 999999999},   // nine digits, the most that never saturate
        {u"1000000000", 1000000000}, // ten
        {u"12345678-", 12345678},
        {u"-123456789", -123456789},
        {u"2147483647", 2147483647},
        {u"2147483648", 2147483647},
        {u"99999999999", 2147483647},
        {u"-2147483648", INT32_MIN},
        {u"-2147483649", INT32_MIN},
        {u"-99999999999", INT32_MIN},
        {u"0000000000000000000000000009", 9},
        {u"123456789012345678901234567890", 2147483647},
        {u"\u30005", 0},      // an ideographic space is no C white space
        {u"\uff11\uff12", 0}, // nor are full-width digits digits
    };
    // Only the text's length is streamed, because a u16string does not print through the gtest
    // stream.
    for (const TextCase& c : cases)
        EXPECT_EQ(toNumber(c.text), c.value) << "text of length " << c.text.size();
}

TEST(TestNumberText, writesNumbersAsPercentD)
{
    const TextCase cases[] = {
        {u"0", 0},
        {u"7", 7},
        {u"-1", -1},
        {u"1000000000", 1000000000},
        {u"2147483647", 2147483647},
        {u"-2147483648", INT32_MIN},
        {u"-99999999", -99999999},
    };
    // toText must give back exactly the "%d" text, with no padding and a minus sign only for
    // negatives.
    for (const TextCase& c : cases)
        EXPECT_EQ(toText(c.value), c.text) << c.value;

    std::u16string out = u"x";
    // appendNumberText adds to the text already there rather than replacing it, so "x" followed by
    // -42 becomes "x-42".
    appendNumberText(out, -42);
    EXPECT_EQ(out, u"x-42");
}

// Every length of text, on both sides of each power of ten, against the C library's own "%d".
TEST(TestNumberText, writesEveryLengthInPlace)
{
    std::vector<std::int32_t> values = {INT32_MIN, INT32_MAX, INT32_MIN + 1};
    // Each power of ten from 1 to 10^9 adds the value below it, the power itself and the value
    // above it, in both signs; power 1 brings in 0, and 1000000001 still fits in 32 bits.
    for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
        for (const std::int64_t value : {power - 1, power, power + 1})
            values.insert(values.end(), {static_cast<std::int32_t>(value), static_cast<std::int32_t>(-value)});
    }
    for (const std::int32_t value : values) {
        // Sixteen chars hold the longest "%d" text, which is the eleven characters of INT32_MIN
        // plus the terminator.
        char expected[16];
        std::snprintf(expected, sizeof expected, "%d", static_cast<int>(value));
        // Marks around the text show that nothing is written outside it.
        std::array<char16_t, kLongestNumberText + 2> room;
        room.fill(u'#');
        // The returned pointer is one past the last written char. Writing starts at offset 1 so
        // that room[0] stays a guard.
        char16_t* const end = writeNumberText(room.data() + 1, value);
        const std::u16string written(room.data() + 1, end);
        EXPECT_EQ(written, std::u16string(expected, expected + std::strlen(expected))) << value;
        EXPECT_EQ(room[0], u'#');
        // Every slot from end to the array's close must still hold the '#' mark.
        EXPECT_TRUE(std::all_of(end, room.data() + room.size(), [](char16_t c) { return c == u'#'; })) << value;
        EXPECT_EQ(toText(value), written);
    }
}

TEST(TestNumberText, nineCharacterCutKeepsTheLastNineCharacters)
{
    // The last nine characters of the "%d" text are read back as a number. "-100000000" has ten
    // characters, so its sign is dropped and 100000000 is left; INT32_MIN keeps "147483648";
    // "-99999999" has nine characters and stays whole.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-100000000, 100000000}, {-99999999, -99999999},
        {1000000000, 0},         {2147483647, 147483647},
        {INT32_MIN, 147483648},  {0, 0},
        {999999999, 999999999},  {-1, -1},
        {1234567890, 234567890}, {1000000001, 1},
        {-1000000000, 0},        {-123456789, 123456789},
        {-999999999, 999999999}, {-100000001, 100000001},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(cutToNineCharacters(in), out) << in;
}

TEST(TestNumberText, fiveDigitCutOnlyAboveTheLastCodePoint)
{
    // Values up to 1114111 pass unchanged, and so do all negatives. Larger values keep their first
    // five digits: 1114112 becomes 11141 and 2147483647 becomes 21474.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1114111, 1114111}, {1114112, 11141},       {2147483647, 21474}, {99999999, 99999},   {65535, 65535},   {0, 0},
        {-5, -5},           {INT32_MIN, INT32_MIN}, {10000000, 10000},   {1000000000, 10000}, {1114119, 11141},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(cutToFiveDigits(in), out) << in;
}

TEST(TestNumberText, keySliceFollowsMidRules)
{
    const std::u16string_view text = u"abcdef";
    struct SliceCase
    {
        std::ptrdiff_t start;
        std::ptrdiff_t count;
        std::u16string_view slice;
    };
    // A negative start counts as 0 with the count unchanged, so (-3, 2) gives "ab". A start at or
    // past the end, or a count of zero or less, gives an empty slice.
    const SliceCase cases[] = {
        {0, 3, u"abc"}, {4, 5, u"ef"}, {5, 1, u"f"}, {6, 1, u""},        {10, 2, u""},
        {-3, 2, u"ab"}, {2, -1, u""},  {0, 0, u""},  {0, 99, u"abcdef"},
    };
    for (const SliceCase& c : cases)
        EXPECT_EQ(keySlice(text, c.start, c.count), c.slice) << c.start << ", " << c.count;

    // The slice "141" of "31415", read as a number.
    EXPECT_EQ(sliceValue(u"31415", 1, 3), 141);
    EXPECT_EQ(sliceValue(u"31415", 5, 3), 0); // an empty slice reads as 0
}

TEST(TestNumberText, decodeUnitCutsThenKeepsSixteenBits)
{
    struct DecodeCase
    {
        std::int32_t cipherNumber;
        std::int32_t characterKey;
        char16_t unit;
    };
    // The key is subtracted with 32-bit wrapping, the five-digit cut is applied, and the low 16
    // bits are kept. For example 99999 minus 0 stays 99999 under the cut and leaves 99999 - 65536
    // = 34463, while INT32_MIN minus 1 wraps to 2147483647, which cuts to 21474.
    const DecodeCase cases[] = {
        {1114111, 0, 65535},
        {1114112, 0, 11141},
        {2147483647, 0, 21474},
        {-1, 0, 65535},
        {-65536, 0, 0},
        {70000, 0, 4464},
        {99999, 0, 34463},
        {99999999, 0, 34463},
        {INT32_MIN, 1, 21474}, // wraps to 2147483647 first
        {123 + 65, 123, u'A'},
        {-99999999 + 0x8000, -99999999, 0x8000},
        {999999999 + 65535, 999999999, 65535},
        {5, 5, 0},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(DecodeUnit(c.cipherNumber, c.characterKey), c.unit) << c.cipherNumber << " - " << c.characterKey;
}

TEST(TestNumberText, writeUnitTextKeepsCodeUnitsAsTheyAre)
{
    // Each unit is written as it is, even zero and lone surrogates. The pair D83D DE00 forms
    // U+1F600 in the expected text, and eight slots hold all seven units.
    std::array<char16_t, 8> result{};
    char16_t* end = result.data();
    for (const char16_t unit :
         {u'A', char16_t(0), char16_t(0xD83D), char16_t(0xDE00), char16_t(0x4E2D), char16_t(0xDC00), char16_t(0xFFFF)})
        end = WriteUnitText(end, unit);
    EXPECT_EQ(std::u16string(result.data(), end), u"A\U0001F600\u4E2D\xDC00\uFFFF");
}

} // namespace
