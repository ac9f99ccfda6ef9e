/*
 * Tests runDecrypt by first encrypting with runEncrypt on the same MapPage, so each expectation is
 * a round trip rather than a fixed cipher text. The encrypt helper leaves its records on the page,
 * and decrypt clears them first, so the reads, writes and messages checked afterwards belong to
 * the decryption alone. Other cases cover the order of refusals, write points in cyclic and spread
 * modes, the 2993-unit limit, line breaks and tails, the five-digit cut and repeated runs.
 */
#include "cipher/ControlIds.h"
#include "cipher/DecryptCommand.h"
#include "cipher/EncryptCommand.h"
#include "cipher/NumberText.h"
#include "tests/cipher/CipherTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using ciphertest::expectOneMessage;
using ciphertest::kSuffix;

namespace {

const std::u16string kNoRuneKey = u"符文为空，无法计算";
const std::u16string kNoCipherText = u"密文内容不存在";
const std::u16string kMalformed = u"密文不合法，程序返回";
const std::u16string kTooLong = u"大于2993个单位，待解密文过长，程序返回";
const std::u16string kDone = u"解密己完成";

std::u16string repeated(const std::u16string& piece, std::size_t count)
{
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A grid with empty cells, zero cells, leading zeros and one pasted code longer than the typing limit.
void setMixedGrid(MapPage& page)
{
    // The eight texts repeat over the 72 cells by k % 8, so cell 0 (control 1081) is empty and
    // cell 2 (control 1083) is "0", as the round-trip test checks afterwards.
    const std::u16string texts[] = {u"", u"7", u"0", u"00012", u"99999999", u"", u"123456789", u"5"};
    const std::array<int, 72> controls = ciphertest::cellControlsInOrder();
    for (std::size_t k = 0; k < controls.size(); ++k)
        page.setText(controls[k], texts[k % 8]);
    // Control 1152 is the last cell in cell order, and its 14 digits stand for a pasted code
    // longer than typing allows.
    page.setText(1152, u"98765432109876");
}

std::u16string encrypt(MapPage& page, const std::u16string& text)
{
    page.setText(IDC_INPUT_TEXT, text);
    cipher::runEncrypt(page, kSuffix);
    return page.text(IDC_RESULT_TEXT);
}

std::u16string decrypt(MapPage& page, const std::u16string& cipherText)
{
    page.setText(IDC_INPUT_TEXT, cipherText);
    page.clearRecords();
    cipher::runDecrypt(page, kSuffix);
    return page.text(IDC_RESULT_TEXT);
}

TEST(TestDecryptCommand, checksInTheirOrderAndLeavesTheResultAlone)
{
    struct CheckCase
    {
        std::u16string runeKey;
        std::u16string cipherText;
        std::u16string message;
        std::size_t inputReads; // the cipher text is read again only for the reader
    };
    // The rune key is checked first, even over an empty or too-long cipher text, then emptiness,
    // then form, then length. The input field is read once when the refusal comes before the
    // reader, and twice once the reader has run.
    const CheckCase cases[] = {
        {u"", u"", kNoRuneKey, 1},
        {u"", u"123|", kNoRuneKey, 1},
        {u"", repeated(u"1|", 2994), kNoRuneKey, 1},
        {u"369", u"", kNoCipherText, 1},
        {u"369", u"   ", kMalformed, 2},
        {u"369", u"\r\n", kMalformed, 2},
        {u"369", u"|123|", kMalformed, 2},
        {u"369", u"123", kMalformed, 2},
        {u"369", repeated(u"1|", 2994), kTooLong, 2},
        {u"369", repeated(u"-77|", 2994) + u"|", kTooLong, 2},
    };
    for (const CheckCase& c : cases) {
        MapPage page = ciphertest::makePage(c.runeKey, c.cipherText);
        // A refused command must leave this earlier result alone and write nothing.
        page.setText(IDC_RESULT_TEXT, u"earlier text");
        cipher::runDecrypt(page, kSuffix);

        expectOneMessage(page, c.message);
        EXPECT_TRUE(page.writes().empty());
        EXPECT_EQ(page.text(IDC_RESULT_TEXT), u"earlier text");
        EXPECT_EQ(page.reads(), ciphertest::expectedReads(c.inputReads));
    }
}

TEST(TestDecryptCommand, roundTripsInBothModes)
{
    struct TripCase
    {
        std::u16string runeKey;
        std::u16string text;
    };
    // Spread mode applies when the rune key has at least as many digits as the text has code
    // units. "147258369" (9 digits) over 6 units is spread, and "36" (2 digits) over the 8 units
    // of four surrogate pairs is cyclic.
    const TripCase cases[] = {
        {u"5", u"Hello"},                                     // cyclic, one digit: full passes only
        {u"258", u"class two in full and remainder passes"},  // cyclic with a remainder
        {u"147258369", u"中文加密测试"},                      // spread, stride 1
        {u"91827364554637281", u"\U0001F600 ok \U0001F9E1"},  // surrogate pairs, spread
        {u"36", u"\U0001F600\U0001F600\U0001F600\U00010348"}, // surrogate pairs, cyclic
        {u"7", u"\u8000\u9FFF\uABCD\uFFFF\uFFFE\uE000"},      // code units from 0x8000
        {u"333", u"\xD800 lone \xDFFF halves"},
        {u"24", u"\u0E01\u0915\u00E9\u0416\uAC00"}, // outside code page 936
    };
    for (const TripCase& c : cases) {
        MapPage page = ciphertest::makePage(c.runeKey, u"");
        setMixedGrid(page);
        const std::u16string cipherText = encrypt(page, c.text);
        EXPECT_EQ(decrypt(page, cipherText), c.text) << "rune key of " << c.runeKey.size();
        expectOneMessage(page, kDone);
        // The cipher text once for the check, once for the reader.
        EXPECT_EQ(page.reads(), ciphertest::expectedReads(2));
        EXPECT_EQ(page.text(1081), u""); // filled cells stay empty on the page
        EXPECT_EQ(page.text(1083), u"0");

        MapPage empty = ciphertest::makePage(c.runeKey, u"");
        EXPECT_EQ(decrypt(empty, encrypt(empty, c.text)), c.text)
            << "rune key of " << c.runeKey.size() << " on an empty grid";
    }
}

TEST(TestDecryptCommand, codeUnitZeroAppendsNothing)
{
    MapPage page = ciphertest::makePage(u"12", u"");
    // Code unit 0 encrypts to a number but decrypts to nothing, so the embedded and trailing zeros
    // vanish and only "ab" comes back.
    const std::u16string text{u'a', 0, u'b', 0, 0};
    EXPECT_EQ(decrypt(page, encrypt(page, text)), u"ab");
}

TEST(TestDecryptCommand, writesAtTheSameWritePointsAsTheEncryption)
{
    struct WriteCase
    {
        std::u16string runeKey;
        std::size_t units;
        std::vector<std::size_t> unitsAtWrites;
    };
    // In cyclic mode a write follows each full pass of n units and then the remainder, so key
    // "1234" over 10 units writes at 4, 8 and 10. In spread mode, and with a one-digit key, each
    // unit gets a write. Each write holds the whole plain text decoded so far.
    const WriteCase cases[] = {
        {u"1234", 10, {4, 8, 10}},
        {u"123", 6, {3, 6}},
        {u"1234567", 8, {7, 8}},
        {u"12345678", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {u"9", 1, {1}},
        {u"2", 3, {1, 2, 3}},
    };
    for (const WriteCase& c : cases) {
        MapPage page = ciphertest::makePage(c.runeKey, u"", true);
        const std::u16string text = std::u16string(c.units, u'x');
        page.setText(IDC_RESULT_TEXT, u"earlier");
        EXPECT_EQ(decrypt(page, encrypt(page, text)), text);

        ASSERT_EQ(page.writes().size(), c.unitsAtWrites.size()) << "rune key of " << c.runeKey.size();
        for (std::size_t w = 0; w < c.unitsAtWrites.size(); ++w) {
            EXPECT_EQ(page.writes()[w].controlId, IDC_RESULT_TEXT);
            EXPECT_EQ(page.writes()[w].text, std::u16string(c.unitsAtWrites[w], u'x'));
        }
    }
}

TEST(TestDecryptCommand, decodesTheUnitLimit)
{
    // A 7-digit key runs the limit in cyclic mode, and a 10240-digit key runs it in spread mode.
    // The units 0x4E00 + 7i stay distinct and below 0x10000, the largest being 0x4E00 + 20944 =
    // 0x9FD0.
    for (const std::u16string& runeKey : {std::u16string(u"7654321"), std::u16string(10240, u'8')}) {
        MapPage page = ciphertest::makePage(runeKey, u"");
        std::u16string text;
        for (std::size_t i = 0; i < 2993; ++i)
            text.push_back(static_cast<char16_t>(0x4E00 + i * 7));
        EXPECT_EQ(decrypt(page, encrypt(page, text)), text);
        expectOneMessage(page, kDone);
    }
}

TEST(TestDecryptCommand, toleratesLineBreaksAndTails)
{
    MapPage page = ciphertest::makePage(u"5", u"");
    const std::u16string cipherText = encrypt(page, u"ok");
    const std::size_t bar = cipherText.find(u'|');
    // A line break and a space after the first bar are skipped before the next number, and the
    // tail "12345" has no bar, so it is not read.
    const std::u16string spaced = cipherText.substr(0, bar + 1) + u"\r\n " + cipherText.substr(bar + 1) + u"\r\n12345";
    EXPECT_EQ(decrypt(page, spaced), u"ok");
    // The added bar makes an empty item right after the last unit, which ends the reading before
    // "999".
    EXPECT_EQ(decrypt(page, cipherText + u"|999|"), u"ok");
}

TEST(TestDecryptCommand, everyUnitTakesTheFiveDigitCut)
{
    // Encrypting code unit 0 writes the character keys themselves. Rune key "3" keeps every unit in a full pass
    // of class 3.
    MapPage page = ciphertest::makePage(u"3", u"");
    setMixedGrid(page);
    const std::u16string keys = encrypt(page, std::u16string(4, u'\0'));
    const std::int32_t key = cipher::toNumber(keys);
    ASSERT_EQ(keys, repeated(cipher::toText(key) + u"|", 4));

    std::u16string altered;
    // Each number decodes to its offset from the key. 65 gives 'A' and 1114111 gives 65535, while
    // 1114112 and 2000000 are cut to their first five digits, 11141 and 20000.
    for (const std::int64_t offset : {2000000, 1114112, 1114111, 65})
        altered += cipher::toText(static_cast<std::int32_t>(key + offset)) + u"|";
    EXPECT_EQ(decrypt(page, altered), (std::u16string{char16_t(20000), char16_t(11141), char16_t(65535), u'A'}));
}

TEST(TestDecryptCommand, decryptingTwiceGivesTheSameResult)
{
    MapPage page = ciphertest::makePage(u"8642", u"");
    setMixedGrid(page);
    const std::u16string cipherText = encrypt(page, u"两次解密 twice");
    page.setText(IDC_RESULT_TEXT, u"something before");
    const std::u16string first = decrypt(page, cipherText);
    EXPECT_EQ(first, u"两次解密 twice");
    EXPECT_EQ(decrypt(page, cipherText), first);

    // Another key still completes, with some other text.
    page.setText(IDC_RUNE_KEY, u"8643");
    EXPECT_NE(decrypt(page, cipherText), first);
    expectOneMessage(page, kDone);
}

} // namespace
