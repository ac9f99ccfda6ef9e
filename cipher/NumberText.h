#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace cipher {

// Text to number as the C library's atoi reads it: leading white space, an optional sign, then digits up to the
// first other character; no digits reads as 0; values past the 32-bit range saturate at its limits.
std::int32_t toNumber(std::u16string_view text);

// Number to text as "%d" writes it.
std::u16string toText(std::int32_t value);
void appendNumberText(std::u16string& out, std::int32_t value);

// "-2147483648".
inline constexpr std::size_t kLongestNumberText = 11;

namespace detail {

// "00" to "99" in UTF-16, so that each pair goes out in one copy.
inline constexpr std::array<std::array<char16_t, 2>, 100> kDigitPairs = [] {
    std::array<std::array<char16_t, 2>, 100> pairs{};
    for (std::size_t p = 0; p < pairs.size(); ++p)
        pairs[p] = {static_cast<char16_t>(u'0' + p / 10), static_cast<char16_t>(u'0' + p % 10)};
    return pairs;
}();

inline constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};

// The number of decimal digits of m, 0 having one: from its bit width, as log10 2 is about 1233 / 4096, which is
// one too many at most.
constexpr int decimalLength(std::uint32_t m)
{
    m |= 1u;
    const int guess = static_cast<int>((std::bit_width(m) * 1233) >> 12);
    return guess + 1 - (m < kPowersOfTen[guess] ? 1 : 0);
}

// The two digits of p < 100 at out.
inline void writePair(char16_t* out, std::uint32_t p)
{
    std::memcpy(out, kDigitPairs[p].data(), sizeof kDigitPairs[p]);
}

} // namespace detail

// The same text written at out, which has room for kLongestNumberText characters; returns its end. Inline: a
// command writes one per unit, and this is most of a unit's work.
inline char16_t* writeNumberText(char16_t* out, std::int32_t value)
{
    // The magnitude without sign in 32 bits, so that -2147483648 has one too.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    if (value < 0)
        *out++ = u'-';
    // The length first, so that the digits go straight to their places from the last one back, two at a time.
    char16_t* const end = out + detail::decimalLength(magnitude);
    char16_t* last = end;
    while (magnitude >= 100) {
        last -= 2;
        detail::writePair(last, magnitude % 100);
        magnitude /= 100;
    }
    if (magnitude >= 10)
        detail::writePair(last - 2, magnitude);
    else
        last[-1] = static_cast<char16_t>(u'0' + magnitude);
    return end;
}

// The "%d" text cut to its last nine characters and read back; a long negative number loses its sign. Inline:
// every unit takes it once or twice.
constexpr std::int32_t cutToNineCharacters(std::int32_t value)
{
    // The "%d" text has more than nine characters only from 1000000000 up (ten digits: the last nine stay) and from
    // -100000000 down (a sign and nine or ten digits: the last nine digits stay, without the sign).
    if (value >= 1000000000)
        return value % 1000000000;
    if (value <= -100000000)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value) % 1000000000);
    return value;
}

// A value above 1114111 becomes the number its first five digits form; any other value stays as it is.
constexpr std::int32_t cutToFiveDigits(std::int32_t value)
{
    // The highest code point: every value up to it is kept whole.
    constexpr std::int32_t kHighestCodePoint = 0x10FFFF;
    if (value <= kHighestCodePoint)
        return value;
    // Above it the text has seven to ten digits; dropping the last ones leaves the first five.
    while (value >= 100000)
        value /= 10;
    return value;
}

// A part of a text by start and length, shortened at the end; a negative start or length counts as 0.
std::u16string_view keySlice(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t count);

// The number a key slice reads as; an empty slice reads as 0.
std::int32_t sliceValue(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t count);

} // namespace cipher
