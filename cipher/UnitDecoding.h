#pragma once

#include <cstdint>
#include <string>

namespace cipher {

// Cipher number minus character key, then the five-digit cut and the cut to 16 bits. The five-digit cut applies to
// every unit alike, whatever its pass and digit class.
char16_t DecodeUnit(std::int32_t cipherNumber, std::int32_t characterKey);

// Appends the code unit itself: the result stays UTF-16, so surrogate pairs come back whole. Code unit 0 appends
// nothing.
void AppendUnitText(std::u16string& resultText, char16_t codeUnit);

} // namespace cipher
