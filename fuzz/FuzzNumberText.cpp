// The number-text helpers against the C library: atoi's reading (saturated at the 32-bit limits), "%d" and the
// two cuts, on any text and any number.
#include "cipher/NumberText.h"
#include "fuzz/FuzzPage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The text as strtol sees it: a character outside ASCII is neither blank, sign nor digit for the reader either.
std::int32_t referenceNumber(std::u16string_view text)
{
    std::string narrow;
    for (const char16_t c : text)
        narrow.push_back(c != 0 && c < 0x80 ? char(c) : 'x');
    const long value = std::strtol(narrow.c_str(), nullptr, 10);
    return std::int32_t(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

std::string printed(std::int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::u16string wide(const std::string& text)
{
    return {text.begin(), text.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::int32_t value = data.ConsumeIntegral<std::int32_t>();
    const auto start = data.ConsumeIntegralInRange<std::ptrdiff_t>(-4, 40);
    const auto count = data.ConsumeIntegralInRange<std::ptrdiff_t>(-4, 40);
    const std::u16string text =
        data.ConsumeBool() ? consumeUnits(data, 64) : consumeFrom(data, u"0123456789+- \t\n\v\f\rx", 64);

    FUZZ_CHECK(cipher::toNumber(text) == referenceNumber(text));

    const std::string decimal = printed(value);
    FUZZ_CHECK(cipher::toText(value) == wide(decimal));
    FUZZ_CHECK(cipher::toNumber(cipher::toText(value)) == value);
    const std::string lastNine = decimal.size() > 9 ? decimal.substr(decimal.size() - 9) : decimal;
    FUZZ_CHECK(cipher::cutToNineCharacters(value) == std::int32_t(std::strtol(lastNine.c_str(), nullptr, 10)));
    const std::int32_t five =
        value > 1114111 ? std::int32_t(std::strtol(decimal.substr(0, 5).c_str(), nullptr, 10)) : value;
    FUZZ_CHECK(cipher::cutToFiveDigits(value) == five);

    const std::u16string_view slice = cipher::keySlice(text, start, count);
    const auto from = std::size_t(std::max<std::ptrdiff_t>(start, 0));
    const std::u16string expected =
        from >= text.size() ? std::u16string() : text.substr(from, std::size_t(std::max<std::ptrdiff_t>(count, 0)));
    FUZZ_CHECK(slice == expected);
    FUZZ_CHECK(cipher::sliceValue(text, start, count) == referenceNumber(expected));
    return 0;
}
