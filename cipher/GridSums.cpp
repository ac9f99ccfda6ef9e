#include "cipher/GridSums.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"
#include "cipher/PageServices.h"

#include <algorithm>
#include <cstddef>

namespace cipher {

namespace {

constexpr std::ptrdiff_t kWindow = 5;

// The sum of term(w) over the values w of the five-character windows at every start position, the last four
// shortened, with wrap-around. In a text of plain digits a whole window is its five digits in place; anything else
// is read as atoi reads it. Each character starts one window, so the one pass also finds whether all are digits,
// and only a text that is not is read again the long way.
template <typename Term> std::int32_t sumOverWindows(std::u16string_view text, Term term)
{
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    const char16_t* d = text.data();
    const auto digit = [d](std::ptrdiff_t i) { return static_cast<std::uint32_t>(d[i]) - std::uint32_t{u'0'}; };
    std::uint32_t sum = 0;
    // The highest digit value seen; kept as a maximum rather than a flag, so that the loop runs on whole blocks.
    std::uint32_t highest = 0;
    std::ptrdiff_t i = 0;
    for (; i + kWindow <= length; ++i) {
        highest = std::max(highest, digit(i));
        const std::uint32_t w =
            digit(i) * 10000 + digit(i + 1) * 1000 + digit(i + 2) * 100 + digit(i + 3) * 10 + digit(i + 4);
        sum += term(w);
    }
    for (; i < length; ++i) {
        highest = std::max(highest, digit(i));
        std::uint32_t w = 0;
        for (std::ptrdiff_t k = i; k < length; ++k)
            w = w * 10 + digit(k);
        sum += term(w);
    }
    if (highest <= 9)
        return static_cast<std::int32_t>(sum);
    sum = 0;
    for (i = 0; i < length; ++i)
        sum += term(static_cast<std::uint32_t>(sliceValue(text, i, kWindow)));
    return static_cast<std::int32_t>(sum);
}

} // namespace

GridRead readGrid(PageServices& page)
{
    GridRead grid;
    for (std::size_t k = 0; k < grid.texts.size(); ++k) {
        grid.texts[k] = page.readText(ids::kCellControls[k]);
        grid.values[k] = toNumber(grid.texts[k]);
    }
    return grid;
}

std::u16string gridString(const CellTexts& texts)
{
    std::u16string joined;
    for (const std::u16string& text : texts)
        joined += text;
    return joined;
}

std::int32_t gridTotal(const CellValues& values)
{
    std::int32_t total = 0;
    for (const std::int32_t value : values)
        total = add32(total, value);
    return total;
}

std::int32_t gridWindowSum(std::u16string_view gridString)
{
    return sumOverWindows(gridString, [](std::uint32_t w) { return w; });
}

std::u16string makeWorkingKey(std::u16string runeKey, std::string_view suffix)
{
    // The suffix is nine ASCII digits, so widening each byte is its UTF-16 form.
    runeKey.reserve(runeKey.size() + suffix.size());
    for (const char c : suffix)
        runeKey.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return runeKey;
}

std::int32_t keyWindowSum(std::u16string_view workingKey)
{
    // In uint32_t the sums wrap as the engine's arithmetic does.
    return sumOverWindows(workingKey, [](std::uint32_t w) { return w * w + 2 * w; });
}

} // namespace cipher
