#pragma once

#include "cipher/Arithmetic.h"
#include "cipher/GridSums.h"
#include "cipher/PointerCells.h"

#include <array>
#include <cstdint>

namespace cipher {

// The twelve cells a digit class adds: row k columns A-D, row k + 3 columns E-H, row k + 6 columns B, D, F, H.
std::array<int, 12> classCells(int digitClass);

// The eighteen terms of one unit, added with wrap-around; the class cells with their values after this unit's fill.
std::int32_t unitSum(int digitClass, const CellValues& values, std::int32_t keyNumber, const PointerValues& pointers,
                     const CommandSums& sums);

std::int32_t characterKey(std::int32_t unitSum);

// The code unit is added without sign; the result never wraps.
constexpr std::int32_t cipherNumber(std::int32_t characterKey, char16_t codeUnit)
{
    return add32(characterKey, static_cast<std::int32_t>(codeUnit));
}

} // namespace cipher
