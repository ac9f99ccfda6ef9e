#pragma once

#include "cipher/GridSums.h"
#include "cipher/KeyNumber.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How a command runs, in order:
//   1. readGrid: the 72 cell texts and their values; then the grid total and the grid window sum (GridSums).
//   2. The checks of the command (text or cipher text, rune key), each refusing with its message.
//   3. makeWorkingKey: rune key + fixed key suffix, and its key window sum.
//   4. planUnits: the key position and pass of every unit (cyclic or spread mode) and where the result is written.
//   5. For each unit, KeySchedule::characterKey: the digit class at the key position, the key number (KeyNumber),
//      the two pointer cells (PointerIndices), the fill of the command's empty cell values (FillEmptyCells), the
//      pointer values as the page's cells read (ReadPointerValues), the unit sum (UnitSum) and its nine-character
//      cut.
//   6. Encrypt adds the code unit to the character key (cipherNumber); decrypt takes it off again (DecodeUnit).
namespace cipher {

// Both commands refuse more units than this.
inline constexpr std::size_t kMaxUnits = 2993;

// One unit of a command as the mode lays it out: where it reads the key, how it is worked, and whether the result
// field is written after it.
struct UnitStep
{
    std::ptrdiff_t keyPosition = 0;
    PassKind pass = PassKind::FullPass;
    bool writeAfter = false;

    bool operator==(const UnitStep&) const = default;
};

// Cyclic mode (rune key shorter than the text) in full passes and a remainder pass, written after each pass;
// spread mode otherwise, with key stride n div units, written after every unit. Both commands use this one plan.
std::vector<UnitStep> planUnits(std::ptrdiff_t unitCount, std::ptrdiff_t runeKeyLength);

// The key schedule of one command: the character key of every unit from the working key, the grid and the sums.
// It keeps the cell values as the grid read found them, for the pointer cells, and the command's cell values, which
// the fill changes as the units go. A unit reads nothing from the page.
class KeySchedule final
{
public:
    KeySchedule(const CellValues& gridAsRead, std::u16string workingKey, const CommandSums& sums);

    // The character key of the next unit. Empty when the character at the key position has no digit class; the
    // unit is then not worked at all, which the rune key's digit filter never lets happen.
    std::optional<std::int32_t> characterKey(std::ptrdiff_t keyPosition, PassKind pass);

    const CellValues& cellValues() const { return m_cellValues; }

private:
    const CellValues m_gridAsRead;
    CellValues m_cellValues;
    // Once no cell is 0 the fill has nothing left to do at any later unit.
    bool m_someCellAtZero = true;
    const std::u16string m_workingKey;
    const CommandSums m_sums;
};

} // namespace cipher
