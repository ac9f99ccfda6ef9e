#pragma once

#include "tools/RandomSource.h"

#include <string>

namespace keygen {

// A glyph text holds at most one code per cell of the glyph grid.
inline constexpr int kMaxGlyphCount = 72;
// The rune key field takes at most this many digits.
inline constexpr int kMaxRuneLength = 10240;
// Length used when the rune length field is empty or 0.
inline constexpr int kDefaultRuneLength = 333;

// One glyph code: 6 to 8 digits, the first 1 to 8, the others 0 to 8.
std::string makeGlyphCode(RandomSource& source);

// count glyph codes joined by single "-"; empty for a count below 1.
std::string makeGlyphText(int count, RandomSource& source);

// length digits, each 1 to 8; empty for a length below 1.
std::string makeRuneKey(int length, RandomSource& source);

} // namespace keygen
