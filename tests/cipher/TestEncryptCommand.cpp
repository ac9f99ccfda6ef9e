#include "cipher/ControlIds.h"
#include "cipher/EncryptCommand.h"
#include "cipher/NumberText.h"
#include "tests/cipher/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using ciphertest::cutByRange;
using ciphertest::expectOneMessage;
using ciphertest::kSuffix;
using ciphertest::wrap32;

namespace {

const std::u16string kTooLong = u"待加密文为空长度超过2993，已超过计算范围,程序返回";
const std::u16string kNoRuneKey = u"符文为空，无法计算";
const std::u16string kNoText = u"加密内容不存在";
const std::u16string kDone = u"加密己完成";

std::u16string runeKeyOf(std::size_t length)
{
    const std::u16string digits = u"918273645";
    std::u16string key;
    for (std::size_t i = 0; i < length; ++i)
        key.push_back(digits[i % digits.size()]);
    return key;
}

std::u16string textOf(std::size_t length)
{
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char16_t>(u'a' + i % 26));
    return text;
}

std::int64_t windowTerms(std::initializer_list<std::int64_t> windows)
{
    std::int64_t exact = 0;
    for (const std::int64_t w : windows)
        exact += w * w + 2 * w;
    return exact;
}

std::size_t countBars(const std::u16string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'|'));
}

TEST(TestEncryptCommand, checksInTheirOrderAndLeavesTheResultAlone)
{
    struct CheckCase
    {
        std::size_t runeKeyLength;
        std::size_t textLength;
        std::u16string message;
    };
    const CheckCase cases[] = {
        {5, 2994, kTooLong}, {0, 2994, kTooLong}, {10240, 5000, kTooLong}, {0, 2993, kNoRuneKey},
        {0, 0, kNoRuneKey},  {0, 3, kNoRuneKey},  {3, 0, kNoText},
    };
    for (const CheckCase& c : cases) {
        MapPage page = ciphertest::makePage(runeKeyOf(c.runeKeyLength), textOf(c.textLength));
        page.setText(IDC_RESULT_TEXT, u"123|456|");
        cipher::runEncrypt(page, kSuffix);

        expectOneMessage(page, c.message);
        EXPECT_TRUE(page.writes().empty());
        EXPECT_EQ(page.text(IDC_RESULT_TEXT), u"123|456|");
        // The grid is read before the checks, then the rune key and the text, and nothing else.
        EXPECT_EQ(page.reads(), ciphertest::expectedReads(1));
    }
}

// Rune key "1", empty grid, text "A": one unit, spread mode, key position 0, class 1, worked by hand.
TEST(TestEncryptCommand, oneUnitWorkedByHand)
{
    MapPage page = ciphertest::makePage(u"1", u"A");
    cipher::runEncrypt(page, kSuffix);

    // Working key 1314159265; fill base 131 x 415 (spread mode) over the class-1 multipliers, 536 in all;
    // key number 131415926; both pointer cells empty; empty grid sums.
    const std::int64_t keyWindows = windowTerms({13141, 31415, 14159, 41592, 15926, 59265, 9265, 265, 65, 5});
    const std::int32_t key = cutByRange(wrap32(536LL * 131 * 415 + 131415926 + keyWindows));
    EXPECT_EQ(page.text(IDC_RESULT_TEXT), cipher::toText(key + 65) + u"|");
    ASSERT_EQ(page.writes().size(), 1U);
    expectOneMessage(page, kDone);
}

// Rune key "2": spread mode for one unit, cyclic mode for two. Only the full passes cut the class-2 key number,
// and the fill base takes two digits after the first three in cyclic mode, three in spread mode.
TEST(TestEncryptCommand, classTwoKeyByModeWorkedByHand)
{
    const std::int64_t keyWindows = windowTerms({23141, 31415, 14159, 41592, 15926, 59265, 9265, 265, 65, 5});
    const std::int32_t product = wrap32(141592LL * 23141 * 15926);

    MapPage spread = ciphertest::makePage(u"2", u"A");
    cipher::runEncrypt(spread, kSuffix);
    const std::int32_t spreadKey = cutByRange(wrap32(656LL * 231 * 415 + product + keyWindows));
    EXPECT_EQ(spread.text(IDC_RESULT_TEXT), cipher::toText(spreadKey + 65) + u"|");

    MapPage cyclic = ciphertest::makePage(u"2", u"AB", true);
    cipher::runEncrypt(cyclic, kSuffix);
    const std::int32_t cyclicKey = cutByRange(wrap32(656LL * 231 * 41 + cutByRange(product) + keyWindows));
    const std::u16string first = cipher::toText(cyclicKey + 65) + u"|";
    const std::u16string second = cipher::toText(cyclicKey + 66) + u"|";
    ASSERT_EQ(cyclic.writes().size(), 2U);
    EXPECT_EQ(cyclic.writes()[0].text, first);
    EXPECT_EQ(cyclic.writes()[1].text, first + second);
}

TEST(TestEncryptCommand, writesTheWholeTextSoFarAtEveryWritePoint)
{
    struct WriteCase
    {
        std::size_t runeKeyLength;
        std::size_t textLength;
        std::vector<std::size_t> unitsAtWrites;
    };
    const WriteCase cases[] = {
        {8, 8, {1, 2, 3, 4, 5, 6, 7, 8}}, // n = L: spread mode
        {7, 8, {7, 8}},                   // n = L - 1: a full pass and a remainder of one
        {9, 8, {1, 2, 3, 4, 5, 6, 7, 8}}, // n = L + 1
        {3, 6, {3, 6}},                   // L a multiple of n
        {4, 12, {4, 8, 12}},
        {4, 10, {4, 8, 10}},
        {1, 5, {1, 2, 3, 4, 5}}, // one digit: a full pass per unit
        {10, 3, {1, 2, 3}},
        {50, 1, {1}},
    };
    for (const WriteCase& c : cases) {
        MapPage page = ciphertest::makePage(runeKeyOf(c.runeKeyLength), textOf(c.textLength), true);
        cipher::runEncrypt(page, kSuffix);

        const std::u16string result = page.text(IDC_RESULT_TEXT);
        EXPECT_EQ(countBars(result), c.textLength);
        ASSERT_EQ(page.writes().size(), c.unitsAtWrites.size()) << c.runeKeyLength << " / " << c.textLength;
        for (std::size_t w = 0; w < c.unitsAtWrites.size(); ++w) {
            const MapPage::Write& write = page.writes()[w];
            EXPECT_EQ(write.controlId, IDC_RESULT_TEXT);
            EXPECT_EQ(countBars(write.text), c.unitsAtWrites[w]);
            EXPECT_EQ(write.text, result.substr(0, write.text.size()));
            EXPECT_EQ(write.text.back(), u'|');
        }
        expectOneMessage(page, kDone);
    }
}

TEST(TestEncryptCommand, unitsReadNothingFromThePage)
{
    struct ReadCase
    {
        std::u16string runeKey;
        std::size_t textLength;
    };
    // Spread mode with stride 3, cyclic mode with a remainder pass, and one digit for the whole limit.
    for (const ReadCase& c : {ReadCase{u"123456789", 3}, ReadCase{u"1234", 5}, ReadCase{u"7", 2993}}) {
        MapPage page = ciphertest::makePage(c.runeKey, textOf(c.textLength));
        page.setText(IDC_CELL_AB, u"12");
        page.setText(IDC_CELL_BC, u"0034");
        cipher::runEncrypt(page, kSuffix);
        // The grid, the rune key and the text: the pointer cells come from the grid as read.
        EXPECT_EQ(page.reads(), ciphertest::expectedReads(1)) << c.textLength;
        expectOneMessage(page, kDone);
    }
}

TEST(TestEncryptCommand, acceptsTheUnitLimit)
{
    struct LimitCase
    {
        std::size_t runeKeyLength;
        std::size_t writes;
    };
    for (const LimitCase c : {LimitCase{1, 2993}, LimitCase{7, 428}, LimitCase{2993, 2993}, LimitCase{10240, 2993}}) {
        MapPage page = ciphertest::makePage(runeKeyOf(c.runeKeyLength), textOf(2993));
        cipher::runEncrypt(page, kSuffix);
        EXPECT_EQ(page.writes().size(), c.writes);
        EXPECT_EQ(countBars(page.text(IDC_RESULT_TEXT)), 2993U);
        EXPECT_EQ(page.writes().back().length, page.text(IDC_RESULT_TEXT).size());
        expectOneMessage(page, kDone);
    }
}

TEST(TestEncryptCommand, countsUtf16CodeUnits)
{
    struct UnitCase
    {
        std::u16string text;
        std::size_t units;
    };
    const UnitCase cases[] = {
        {u"中文加密测试", 6},
        {u"a b\r\nc", 6},
        {u"\U0001F600\U0001F9E1", 4},
        {u"\u8000\uFFFF\xD800", 3},
    };
    for (const UnitCase& c : cases) {
        MapPage page = ciphertest::makePage(u"9", c.text);
        cipher::runEncrypt(page, kSuffix);
        EXPECT_EQ(countBars(page.text(IDC_RESULT_TEXT)), c.units);
        EXPECT_EQ(page.writes().size(), c.units); // one digit: a write per unit
    }
}

TEST(TestEncryptCommand, sameControlsGiveTheSameCipherText)
{
    MapPage page = ciphertest::makePage(u"36925814", u"Qirna Ruvi 密文");
    page.setText(1090, u"4711");
    page.setText(1153, u"0");
    cipher::runEncrypt(page, kSuffix);
    const std::u16string first = page.text(IDC_RESULT_TEXT);
    cipher::runEncrypt(page, kSuffix);
    EXPECT_EQ(page.text(IDC_RESULT_TEXT), first);
    EXPECT_EQ(page.text(1153), u"0"); // the fill is never shown on the page
    EXPECT_EQ(page.text(1081), u"");

    cipher::runEncrypt(page, "987654321");
    EXPECT_NE(page.text(IDC_RESULT_TEXT), first);
}

} // namespace
