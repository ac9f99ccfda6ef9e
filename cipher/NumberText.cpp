#include "cipher/NumberText.h"

#include <algorithm>
#include <array>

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

// The general reader: every rule of atoi, whatever the text holds.
std::int32_t readNumberInFull(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const std::uint64_t limit = negative ? kIntMax + 1 : kIntMax;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        magnitude = std::min(magnitude * 10 + static_cast<std::uint64_t>(text[i] - u'0'), limit);
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

// Key slices and cipher numbers are nearly always a few plain digits: up to nine of them cannot pass the 32-bit
// limit, so they are summed straight away, and anything else goes to the general reader.
std::int32_t toNumber(std::u16string_view text)
{
    if (text.size() <= 9) {
        // No early exit: the loop runs the same for every text of one length, and a wrong value from another
        // character is thrown away below.
        std::uint32_t value = 0;
        bool plain = true;
        for (const char16_t c : text) {
            const auto digit = static_cast<std::uint32_t>(c) - std::uint32_t{'0'};
            plain &= digit <= 9;
            value = value * 10 + digit;
        }
        if (plain)
            return static_cast<std::int32_t>(value);
    }
    return readNumberInFull(text);
}

std::u16string toText(std::int32_t value)
{
    std::u16string text;
    appendNumberText(text, value);
    return text;
}

void appendNumberText(std::u16string& out, std::int32_t value)
{
    std::array<char16_t, kLongestNumberText> text;
    out.append(text.data(), static_cast<std::size_t>(writeNumberText(text.data(), value) - text.data()));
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
