#include "cipher/PointerCells.h"

#include "cipher/ControlIds.h"
#include "cipher/NumberText.h"
#include "cipher/PageServices.h"

#include <array>

namespace cipher {

namespace {

struct CellIndexEntry
{
    std::array<char16_t, 2> text;
    int control;
};

// The 81 cell indices in ascending order, "11" to "99", with the controls they name.
constexpr std::array<CellIndexEntry, 81> kCellIndexTable = [] {
    std::array<CellIndexEntry, 81> table{};
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int gridColumn = column == 9 ? 1 : column;
            table[static_cast<std::size_t>((row - 1) * 9 + column - 1)] = {
                {static_cast<char16_t>(u'0' + row), static_cast<char16_t>(u'0' + column)},
                ids::cellControl((row - 1) * ids::kGridColumns + gridColumn - 1)};
        }
    }
    return table;
}();

bool names(const CellIndexEntry& entry, std::u16string_view index)
{
    return index == std::u16string_view(entry.text.data(), entry.text.size());
}

} // namespace

PointerIndexPair PointerIndices(std::u16string_view workingKey, std::ptrdiff_t keyPosition)
{
    const std::u16string_view three = keySlice(workingKey, keyPosition, 3);
    return {std::u16string(keySlice(three, 0, 2)), std::u16string(keySlice(three, 1, 2))};
}

std::optional<int> CellControlOf(std::u16string_view cellIndex)
{
    for (const CellIndexEntry& entry : kCellIndexTable) {
        if (names(entry, cellIndex))
            return entry.control;
    }
    return std::nullopt;
}

PointerValues ReadPointerValues(PageServices& page, const PointerIndexPair& indices)
{
    PointerValues values;
    // Walking the indices in ascending order fixes the order of the two reads, as the page sees them.
    for (const CellIndexEntry& entry : kCellIndexTable) {
        if (names(entry, indices.first))
            values.first = toNumber(page.readText(entry.control));
        if (names(entry, indices.second))
            values.second = toNumber(page.readText(entry.control));
    }
    return values;
}

} // namespace cipher
