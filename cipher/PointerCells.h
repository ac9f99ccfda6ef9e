#pragma once

#include "cipher/GridSums.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cipher {

// The two cell indices of a unit: working-key characters p, p + 1 and p + 1, p + 2, as views into the working key.
struct PointerIndexPair
{
    std::u16string_view first;
    std::u16string_view second;
};

struct PointerValues
{
    std::int32_t first = 0;
    std::int32_t second = 0;
};

PointerIndexPair PointerIndices(std::u16string_view workingKey, std::ptrdiff_t keyPosition);

// The cell a two-character index names: row digit 1-9, column digit 1-8, or 9 for column A again. Any other text
// names no cell.
std::optional<int> cellPositionOf(std::u16string_view cellIndex);
std::optional<int> CellControlOf(std::u16string_view cellIndex);

// Both pointer values from the cell values as the grid read found them, never from the command's filled values, so
// a fill value never reaches a pointer value. No cell changes while a command runs, so these are what the cells'
// controls hold at every unit; an index that names no cell gives 0.
PointerValues ReadPointerValues(const CellValues& gridAsRead, const PointerIndexPair& indices);

// The pointer value of every index of two digits, at 10 x row digit + column digit: what ReadPointerValues gives
// for it, 0 where a digit is 0.
std::array<std::int32_t, 100> pointerValueTable(const CellValues& gridAsRead);

} // namespace cipher
