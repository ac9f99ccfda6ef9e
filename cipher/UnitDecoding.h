#pragma once

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"

#include <cstdint>

namespace cipher {

// Cipher number minus character key, then the five-digit cut and the cut to 16 bits. The five-digit cut applies to
// every unit alike, whatever its pass and digit class. Inline, as everything a unit takes.
inline char16_t DecodeUnit(std::int32_t cipherNumber, std::int32_t characterKey)
{
    const std::int32_t decoded = cutToFiveDigits(sub32(cipherNumber, characterKey));
    return static_cast<char16_t>(static_cast<std::uint32_t>(decoded) & 0xFFFFu);
}

// Writes the code unit itself at out and returns the end: the result stays UTF-16, so surrogate pairs come back
// whole. Code unit 0 writes nothing.
inline char16_t* WriteUnitText(char16_t* out, char16_t codeUnit)
{
    if (codeUnit != 0)
        *out++ = codeUnit;
    return out;
}

} // namespace cipher
