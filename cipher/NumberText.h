#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cipher {

// Text to number as the C library's atoi reads it: leading white space, an optional sign, then digits up to the
// first other character; no digits reads as 0; values past the 32-bit range saturate at its limits.
std::int32_t toNumber(std::u16string_view text);

// Number to text as "%d" writes it.
std::u16string toText(std::int32_t value);
void appendNumberText(std::u16string& out, std::int32_t value);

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
std::int32_t cutToFiveDigits(std::int32_t value);

// A part of a text by start and length, shortened at the end; a negative start or length counts as 0.
std::u16string_view keySlice(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t count);

// The number a key slice reads as; an empty slice reads as 0.
std::int32_t sliceValue(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t count);

} // namespace cipher
