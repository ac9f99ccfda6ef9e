#pragma once

#include "cipher/GridSums.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cipher {

// 10 x row + column, rows and columns counted from 1: 11 for A-A up to 98 for I-H.
constexpr std::int32_t fillMultiplier(int cellPosition)
{
    return 10 * (cellPosition / ids::kGridColumns + 1) + cellPosition % ids::kGridColumns + 1;
}

// The fill base: the three working-key characters at p times the next two (cyclic mode) or three (spread mode).
std::int32_t fillBase(std::u16string_view workingKey, std::ptrdiff_t keyPosition, bool spreadMode);

// Gives every cell value still at 0 the fill base times its multiplier. Only the command's values change; the
// page's cells keep their texts.
void FillEmptyCells(CellValues& values, std::u16string_view workingKey, std::ptrdiff_t keyPosition, bool spreadMode);

} // namespace cipher
