/*
 * Resolves two-character cell indices from the working key to grid positions, cell controls and
 * the values the grid read found there. One compile-time table, indexed by 10 x row digit + column
 * digit, drives every lookup, so cellPositionOf, the pointer reads and pointerValueTable all agree
 * on which texts name a cell.
 */
#include "cipher/PointerCells.h"

#include "cipher/ControlIds.h"
#include "cipher/NumberText.h"

#include <array>

namespace cipher {

namespace {

// Cell position by the two digits of an index, 10 x row digit + column digit; -1 where a digit is 0.
constexpr std::array<std::int8_t, 100> kCellPositionByDigits = [] {
    // An entry stays -1 unless both digits are 1 to 9; column digit 9 wraps to grid column 1, so
    // "19" and "11" both give position 0, and "23" gives kGridColumns + 2.
    std::array<std::int8_t, 100> table{};
    table.fill(-1);
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int gridColumn = column == 9 ? 1 : column;
            table[static_cast<std::size_t>(10 * row + column)] =
                static_cast<std::int8_t>((row - 1) * ids::kGridColumns + gridColumn - 1);
        }
    }
    return table;
}();

constexpr unsigned digitValue(char16_t c)
{
    // A character below '0' wraps to a huge unsigned value, so the single > 9 check in
    // cellPositionOf rejects it too.
    return static_cast<unsigned>(c) - unsigned{u'0'};
}

std::int32_t pointerValue(const CellValues& gridAsRead, std::u16string_view index)
{
    const std::optional<int> position = cellPositionOf(index);
    return position ? gridAsRead[static_cast<std::size_t>(*position)] : 0;
}

} // namespace

PointerIndexPair PointerIndices(std::u16string_view workingKey, std::ptrdiff_t keyPosition)
{
    // Up to three characters from keyPosition, fewer near the key's end: key "123" at position 1
    // gives "23" and "3", and that short second index names no cell, so it reads as 0.
    const std::u16string_view three = keySlice(workingKey, keyPosition, 3);
    return {keySlice(three, 0, 2), keySlice(three, 1, 2)};
}

std::optional<int> cellPositionOf(std::u16string_view cellIndex)
{
    if (cellIndex.size() != 2)
        return std::nullopt;
    const unsigned row = digitValue(cellIndex[0]);
    const unsigned column = digitValue(cellIndex[1]);
    if (row > 9 || column > 9)
        return std::nullopt;
    const int position = kCellPositionByDigits[10 * row + column];
    return position < 0 ? std::nullopt : std::optional<int>(position);
}

std::optional<int> CellControlOf(std::u16string_view cellIndex)
{
    const std::optional<int> position = cellPositionOf(cellIndex);
    return position ? std::optional<int>(ids::cellControl(*position)) : std::nullopt;
}

PointerValues ReadPointerValues(const CellValues& gridAsRead, const PointerIndexPair& indices)
{
    return {pointerValue(gridAsRead, indices.first), pointerValue(gridAsRead, indices.second)};
}

std::array<std::int32_t, 100> pointerValueTable(const CellValues& gridAsRead)
{
    std::array<std::int32_t, 100> table{};
    for (std::size_t index = 0; index < table.size(); ++index) {
        const int position = kCellPositionByDigits[index];
        table[index] = position < 0 ? 0 : gridAsRead[static_cast<std::size_t>(position)];
    }
    return table;
}

} // namespace cipher
