#pragma once

#include "cipher/ControlIds.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cipher {

class PageServices;

using CellTexts = std::array<std::u16string, ids::kCellCount>;
using CellValues = std::array<std::int32_t, ids::kCellCount>;

// The glyph grid as one command finds it on the page, in cell order.
struct GridRead
{
    CellTexts texts;
    CellValues values{};
};

// The three sums that every unit sum adds and that stay fixed for the whole command.
struct CommandSums
{
    std::int32_t gridTotal = 0;
    std::int32_t gridWindowSum = 0;
    std::int32_t keyWindowSum = 0;
};

GridRead readGrid(PageServices& page);

// The cell texts joined as read: empty cells add nothing, leading zeros stay.
std::u16string gridString(const CellTexts& texts);

// The cell values as read, before any fill, summed with wrap-around.
std::int32_t gridTotal(const CellValues& values);

// The values of the five-character windows at every start position, the last four shortened. A pasted grid can
// make the string arbitrarily long; it is summed over its whole length and simply wraps.
std::int32_t gridWindowSum(std::u16string_view gridString);

// The rune key followed by the build's fixed key suffix; every key slice is cut from it. The rune key's own string
// becomes the working key: a command keeps one copy of its key, not two.
std::u16string makeWorkingKey(std::u16string runeKey, std::string_view suffix);

// The sum of w * w + 2 * w over the five-character windows of the working key, with wrap-around.
std::int32_t keyWindowSum(std::u16string_view workingKey);

} // namespace cipher
