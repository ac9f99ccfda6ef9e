/*
 * Turns a cipher number and its character key back into a code unit, and appends nonzero units to
 * the result text.
 */
#include "cipher/UnitDecoding.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"

namespace cipher {

char16_t DecodeUnit(std::int32_t cipherNumber, std::int32_t characterKey)
{
    const std::int32_t decoded = cutToFiveDigits(sub32(cipherNumber, characterKey));
    // Only the low 16 bits stay: 70000 becomes 4464, and -1 becomes 0xFFFF.
    return static_cast<char16_t>(static_cast<std::uint32_t>(decoded) & 0xFFFFu);
}

void AppendUnitText(std::u16string& resultText, char16_t codeUnit)
{
    if (codeUnit != 0)
        resultText.push_back(codeUnit);
}

} // namespace cipher
