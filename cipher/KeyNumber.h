#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cipher {

// How a unit is worked: in a full pass or the remainder pass of cyclic mode, or in spread mode.
enum class PassKind
{
    FullPass,
    RemainderPass,
    SpreadMode
};

// Class 1 for the digits 1, 4, 7; 2 for 2, 5, 8; 3 for 3, 6, 9. Any other character has no class (0); the rune
// key's digit filter never lets one through.
int digitClass(std::u16string_view runeKey, std::ptrdiff_t keyPosition);

// The product of the slices at p + 2 (six characters), p and p + 4 (five each), wrapped to 32 bits.
std::int32_t sliceProduct(std::u16string_view workingKey, std::ptrdiff_t keyPosition);

// The key number of one unit, chosen by digit class and pass kind.
std::int32_t keyNumber(std::u16string_view workingKey, std::ptrdiff_t keyPosition, int digitClass, PassKind pass);

} // namespace cipher
