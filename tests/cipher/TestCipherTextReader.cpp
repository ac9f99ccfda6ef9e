/*
 * Checks ReadCipherNumbers on texts of bar-separated decimal items, as decryption reads them. Each
 * item ends at a '|'. Leading whitespace and one sign are taken, digits stop at the first other
 * character, and values clamp to the 32-bit range. Reading stops at an empty item or at a tail
 * with no bar after it. A text with no first item is Malformed, and more than 2993 items is
 * TooLong.
 */
#include "cipher/CipherTextReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace cipher;

namespace {

// Builds count copies of item, each followed by a bar, so items(3) is "7|7|7|" and reads as three
// sevens.
std::u16string items(std::size_t count, const std::u16string& item = u"7")
{
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i)
        text += item + u"|";
    return text;
}

TEST(TestCipherTextReader, readsItemsUpToTheEndOfReading)
{
    struct ReadCase
    {
        std::u16string text;
        std::vector<std::int32_t> numbers;
    };
    // "12ab" stops at 'a' and gives 12, and an item of only spaces or letters gives 0. Anything
    // past INT32_MAX or below INT32_MIN gives that bound.
    const ReadCase cases[] = {
        {u"123|", {123}},
        {u"123|456|", {123, 456}},
        {u"123|456", {123}}, // the tail after the last "|" is not read
        {u"123|456|\r\n", {123, 456}},
        {u"123|\r\n456|", {123, 456}},
        {u"12||34|", {12}}, // an empty item ends the reading
        {u" |", {0}},
        {u"abc|", {0}},
        {u"-5|", {-5}},
        {u"+7|", {7}},
        {u"12ab|", {12}},
        {u"99999999999|", {2147483647}},
        {u"-99999999999|", {INT32_MIN}},
        {u" \t\n\v\f\r42|", {42}},
        {u"--5|+-5|-+5|", {0, 0, 0}},
        {u"中文|12中|", {0, 12}},
        {u"2147483647|-2147483648|0|", {2147483647, INT32_MIN, 0}},
        {u"-0|0007|", {0, 7}},
        // Nine digits and ten, with and without a sign, as encrypt writes its largest and smallest numbers.
        {u"999999999|1000065534|-99999999|", {999999999, 1000065534, -99999999}},
        {u"-123456789|-1234567890|0000000001|", {-123456789, -1234567890, 1}},
        {u"-|5-|7 |1-2|", {0, 5, 7, 1}},
        {u"2147483648|-2147483649|", {2147483647, INT32_MIN}},
    };
    for (const ReadCase& c : cases) {
        const CipherNumbers read = ReadCipherNumbers(c.text);
        EXPECT_EQ(read.fault, CipherTextFault::None);
        EXPECT_EQ(read.numbers, c.numbers) << c.text.size() << " code units";
    }
}

TEST(TestCipherTextReader, refusesATextWithoutALeadingItem)
{
    // With no bar there is no first item at all, and a bar at the start makes the first item
    // empty.
    for (const std::u16string text : {u"|", u"|12|", u"123", u"   ", u"\r\n", u"abc"}) {
        const CipherNumbers read = ReadCipherNumbers(text);
        EXPECT_EQ(read.fault, CipherTextFault::Malformed) << text.size() << " code units";
        EXPECT_TRUE(read.numbers.empty());
    }
}

TEST(TestCipherTextReader, acceptsAtMostTheUnitLimit)
{
    EXPECT_EQ(ReadCipherNumbers(items(2993)).numbers.size(), 2993U);
    EXPECT_EQ(ReadCipherNumbers(items(2994)).fault, CipherTextFault::TooLong);
    EXPECT_EQ(ReadCipherNumbers(items(5000, u"-12")).fault, CipherTextFault::TooLong);

    // The reading ends at the empty item before it could pass the limit.
    const CipherNumbers stopped = ReadCipherNumbers(items(2993) + u"|" + items(10));
    EXPECT_EQ(stopped.fault, CipherTextFault::None);
    EXPECT_EQ(stopped.numbers, std::vector<std::int32_t>(2993, 7));
    // The trailing 8 has no bar after it, so it is no item and does not count toward the limit.
    EXPECT_EQ(ReadCipherNumbers(items(2993) + u"8").numbers.size(), 2993U);
}

} // namespace
