#pragma once

#include <array>
#include <string>
#include <string_view>

// The least work that the two commands must do for their result, on the inputs the page's filters let through (a
// rune key of the digits 1 to 9, cells of digits, a suffix of the digits 1 to 9, and for decrypt a cipher text as
// encrypt writes it). The engine is timed against it. It shares no code with the engine, so it is also a second
// way to the same cipher texts.
//
// Per command: the working-key digits, the key and grid window sums, the fill, the three class sums. Per key
// position and pass kind, once: the key number from the nine digits there, two pointer lookups, the sum, the
// nine-character cut. Per unit: the number text and "|" (encrypt), or the parse, the difference, the five-digit cut
// and the low 16 bits (decrypt). No page, no write points: only the final text.
namespace floorloop {

struct Inputs
{
    const std::array<std::u16string, 72>& cells;
    std::u16string_view runeKey;
    std::u16string_view input;
    std::string_view suffix;
};

std::u16string encrypt(const Inputs& inputs);
std::u16string decrypt(const Inputs& inputs);

} // namespace floorloop
