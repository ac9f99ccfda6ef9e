#include "cipher/GridSums.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"
#include "cipher/PageServices.h"

#include <cstddef>

namespace cipher {

namespace {

constexpr std::ptrdiff_t kWindow = 5;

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
    const auto length = static_cast<std::ptrdiff_t>(gridString.size());
    for (std::ptrdiff_t i = 0; i < length; ++i)
        sum = add32(sum, sliceValue(gridString, i, kWindow));
    return sum;
}

std::u16string makeWorkingKey(std::u16string_view runeKey, std::string_view suffix)
{
    std::u16string key(runeKey);
    // The suffix is nine ASCII digits, so widening each byte is its UTF-16 form.
    for (const char c : suffix)
        key.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return key;
}

std::int32_t keyWindowSum(std::u16string_view workingKey)
{
    std::int32_t sum = 0;
    const auto length = static_cast<std::ptrdiff_t>(workingKey.size());
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        const std::int32_t w = sliceValue(workingKey, i, kWindow);
        sum = add32(sum, add32(mul32(w, w), mul32(2, w)));
    }
    return sum;
}

} // namespace cipher
