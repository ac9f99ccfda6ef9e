/*
 * Builds the sum that each unit's character key comes from: classCells picks a digit class's
 * twelve cells, and unitSum adds their values, the key number, both pointer values and three
 * command-wide sums with wrap-around. characterKey then keeps the sum's last nine characters.
 */
#include "cipher/UnitSum.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"

namespace cipher {

std::array<int, 12> classCells(int digitClass)
{
    // Class 1 gives columns 0 to 3 of grid row 0, 4 to 7 of row 3, and 1, 3, 5 and 7 of row 6.
    const int row = digitClass - 1;
    const int columns = ids::kGridColumns;
    return {row * columns + 0,       row * columns + 1,       row * columns + 2,       row * columns + 3,
            (row + 3) * columns + 4, (row + 3) * columns + 5, (row + 3) * columns + 6, (row + 3) * columns + 7,
            (row + 6) * columns + 1, (row + 6) * columns + 3, (row + 6) * columns + 5, (row + 6) * columns + 7};
}

std::int32_t unitSum(int digitClass, const CellValues& values, std::int32_t keyNumber, const PointerValues& pointers,
                     const CommandSums& sums)
{
    std::int32_t sum = 0;
    for (const int cell : classCells(digitClass))
        sum = add32(sum, values[static_cast<std::size_t>(cell)]);
    sum = add32(sum, keyNumber);
    sum = add32(sum, pointers.first);
    sum = add32(sum, pointers.second);
    sum = add32(sum, sums.keyWindowSum);
    sum = add32(sum, sums.gridTotal);
    return add32(sum, sums.gridWindowSum);
}

std::int32_t characterKey(std::int32_t unitSum)
{
    return cutToNineCharacters(unitSum);
}

} // namespace cipher
