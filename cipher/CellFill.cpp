#include "cipher/CellFill.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"

#include <optional>

namespace cipher {

std::int32_t fillBase(std::u16string_view workingKey, std::ptrdiff_t keyPosition, bool spreadMode)
{
    const std::int32_t a = sliceValue(workingKey, keyPosition, 3);
    const std::int32_t b = sliceValue(workingKey, keyPosition + 3, spreadMode ? 3 : 2);
    return mul32(b, a);
}

void FillEmptyCells(CellValues& values, std::u16string_view workingKey, std::ptrdiff_t keyPosition, bool spreadMode)
{
    // After the first unit no cell is 0 any more, so the base is worked out only when a cell needs it.
    std::optional<std::int32_t> base;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k] != 0)
            continue;
        if (!base)
            base = fillBase(workingKey, keyPosition, spreadMode);
        values[k] = mul32(*base, fillMultiplier(static_cast<int>(k)));
    }
}

} // namespace cipher
