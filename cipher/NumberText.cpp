#include "cipher/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace cipher {

namespace {

constexpr std::uint64_t kIntMax = 2147483647;

// White space as the "C" locale's isspace sees it.
constexpr bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r';
}

constexpr bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// One reader for every character type, so the cuts read their own digits exactly as fields are read.
template <typename Char> std::int32_t readNumber(std::basic_string_view<Char> text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }
    const std::uint64_t limit = negative ? kIntMax + 1 : kIntMax;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        magnitude = std::min(magnitude * 10 + static_cast<std::uint64_t>(text[i] - Char('0')), limit);
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// "%d" into a small buffer: at most eleven characters for a 32-bit number.
struct DecimalText
{
    std::array<char, 12> chars{};
    std::size_t size = 0;

    explicit DecimalText(std::int32_t value)
    {
        const auto result = std::to_chars(chars.data(), chars.data() + chars.size(), value);
        size = static_cast<std::size_t>(result.ptr - chars.data());
    }

    std::string_view view() const { return {chars.data(), size}; }
};

} // namespace

std::int32_t toNumber(std::u16string_view text)
{
    return readNumber(text);
}

std::u16string toText(std::int32_t value)
{
    std::u16string text;
    appendNumberText(text, value);
    return text;
}

void appendNumberText(std::u16string& out, std::int32_t value)
{
    const DecimalText decimal(value);
    out.append(decimal.view().begin(), decimal.view().end());
}

std::int32_t cutToNineCharacters(std::int32_t value)
{
    const DecimalText decimal(value);
    std::string_view text = decimal.view();
    if (text.size() > 9)
        text.remove_prefix(text.size() - 9);
    return readNumber(text);
}

std::int32_t cutToFiveDigits(std::int32_t value)
{
    // The highest code point: every value up to it is kept whole.
    constexpr std::int32_t kHighestCodePoint = 0x10FFFF;
    if (value <= kHighestCodePoint)
        return value;
    const DecimalText decimal(value);
    return readNumber(decimal.view().substr(0, 5));
}

std::u16string_view keySlice(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t count)
{
    start = std::max<std::ptrdiff_t>(start, 0);
    count = std::max<std::ptrdiff_t>(count, 0);
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    if (start >= length)
        return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(std::min(count, length - start)));
}

std::int32_t sliceValue(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t count)
{
    return toNumber(keySlice(text, start, count));
}

} // namespace cipher
