#include "cipher/GridSums.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"
#include "cipher/PageServices.h"

#include <algorithm>
#include <cstddef>

namespace cipher {

namespace {

constexpr std::ptrdiff_t kWindow = 5;

// Calls take(w) with the value of the five-character window at every start position, the last four shortened. In a
// text of plain digits a whole window is its five digits in place; anything else is read as atoi reads it.
template <typename Take> void forEachWindow(std::u16string_view text, Take take)
{
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    const bool plainDigits = std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    std::ptrdiff_t i = 0;
    if (plainDigits) {
        const char16_t* d = text.data();
        for (; i + kWindow <= length; ++i)
            take((d[i] - u'0') * 10000 + (d[i + 1] - u'0') * 1000 + (d[i + 2] - u'0') * 100 + (d[i + 3] - u'0') * 10 +
                 (d[i + 4] - u'0'));
    }
    for (; i < length; ++i)
        take(sliceValue(text, i, kWindow));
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
    std::int32_t sum = 0;
    forEachWindow(gridString, [&sum](std::int32_t w) { sum = add32(sum, w); });
    return sum;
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
    std::int32_t sum = 0;
    forEachWindow(workingKey, [&sum](std::int32_t w) { sum = add32(sum, add32(mul32(w, w), mul32(2, w))); });
    return sum;
}

} // namespace cipher
