#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cipher {

class PageServices;

// The two cell indices of a unit: working-key characters p, p + 1 and p + 1, p + 2.
struct PointerIndexPair
{
    std::u16string first;
    std::u16string second;
};

struct PointerValues
{
    std::int32_t first = 0;
    std::int32_t second = 0;
};

PointerIndexPair PointerIndices(std::u16string_view workingKey, std::ptrdiff_t keyPosition);

// The control of the cell a two-character index names: row digit 1-9, column digit 1-8, or 9 for column A again.
// Any other text names no cell.
std::optional<int> CellControlOf(std::u16string_view cellIndex);

// Reads both pointer cells from their controls, never from the command's cell values, so a fill value never
// reaches a pointer value.
PointerValues ReadPointerValues(PageServices& page, const PointerIndexPair& indices);

} // namespace cipher
