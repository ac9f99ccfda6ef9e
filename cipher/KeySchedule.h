#pragma once

#include "cipher/Arithmetic.h"
#include "cipher/GridSums.h"
#include "cipher/KeyNumber.h"
#include "cipher/NumberText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

// How a command runs, in order:
//   1. readGrid: the 72 cell texts and their values; then the grid total and the grid window sum (GridSums).
//   2. The checks of the command (text or cipher text, rune key), each refusing with its message.
//   3. makeWorkingKey: rune key + fixed key suffix, and its key window sum.
//   4. forEachUnitStep: the key position and pass of every unit (cyclic or spread mode) and where the result is
//      written.
//   5. For each unit, KeySchedule::characterKey: the digit class at the key position, the key number (KeyNumber),
//      the two pointer cells (PointerIndices), the fill of the command's empty cell values (FillEmptyCells), the
//      pointer values as the page's cells read (ReadPointerValues), the unit sum (UnitSum) and its nine-character
//      cut. In cyclic mode each key position's key is worked out once per pass kind and kept for the later passes.
//   6. Encrypt adds the code unit to the character key (cipherNumber) and writes its number text
//      (writeNumberText); decrypt takes it off again (DecodeUnit) and writes the code unit (WriteUnitText).
namespace cipher {

// Both commands refuse more units than this.
inline constexpr std::size_t kMaxUnits = 2993;

// No character key: the nine-character cut never gives this value.
inline constexpr std::int32_t kNoCharacterKey = std::numeric_limits<std::int32_t>::min();

// One unit of a command as the mode lays it out: where it reads the key, how it is worked, and whether the result
// field is written after it.
struct UnitStep
{
    std::ptrdiff_t keyPosition = 0;
    PassKind pass = PassKind::FullPass;
    bool writeAfter = false;

    bool operator==(const UnitStep&) const = default;
};

// Calls take(step) for every unit in order. Cyclic mode (rune key shorter than the text) in full passes and a
// remainder pass, written after each pass; spread mode otherwise, with key stride n div units, written after every
// unit. Both commands use this one plan. The steps are made as they are taken: a list of them would be the biggest
// thing a command holds besides its texts.
template <typename Take> void forEachUnitStep(std::ptrdiff_t unitCount, std::ptrdiff_t runeKeyLength, Take take)
{
    if (unitCount <= 0 || runeKeyLength <= 0)
        return;
    if (runeKeyLength < unitCount) {
        const std::ptrdiff_t fullPasses = unitCount / runeKeyLength;
        const std::ptrdiff_t remainder = unitCount % runeKeyLength;
        for (std::ptrdiff_t pass = 0; pass < fullPasses; ++pass) {
            for (std::ptrdiff_t j = 0; j < runeKeyLength; ++j)
                take(UnitStep{j, PassKind::FullPass, j == runeKeyLength - 1});
        }
        for (std::ptrdiff_t j = 0; j < remainder; ++j)
            take(UnitStep{j, PassKind::RemainderPass, j == remainder - 1});
    } else {
        const std::ptrdiff_t stride = runeKeyLength / unitCount;
        for (std::ptrdiff_t i = 0; i < unitCount; ++i)
            take(UnitStep{i * stride, PassKind::SpreadMode, true});
    }
}

// The key schedule of one command: the character key of every unit from the working key, the grid and the sums.
// It keeps the cell values as the grid read found them, for the pointer cells, and the command's cell values, which
// the fill changes as the units go. A unit reads nothing from the page. The working key is the command's own; the
// schedule only looks at it.
class KeySchedule final
{
public:
    KeySchedule(const CellValues& gridAsRead, std::u16string_view workingKey, const CommandSums& sums);

    // The character key of the next unit. kNoCharacterKey when the character at the key position has no digit
    // class; the unit is then not worked at all, which the rune key's digit filter never lets happen.
    std::int32_t characterKey(std::ptrdiff_t keyPosition, PassKind pass)
    {
        // A unit's slices reach eight characters past its key position; the suffix gives them room behind the
        // rune key.
        if (m_plainDigits && keyPosition >= 0 && keyPosition + 9 <= static_cast<std::ptrdiff_t>(m_workingKey.size()))
            return pass == PassKind::SpreadMode ? characterKeyOfDigits(keyPosition, pass)
                                                : knownCharacterKey(keyPosition, pass);
        return characterKeyInFull(keyPosition, pass);
    }

    const CellValues& cellValues() const { return m_cellValues; }

private:
    std::int32_t characterKeyInFull(std::ptrdiff_t keyPosition, PassKind pass);
    // The same steps, with what cannot change between units worked out once. Inline, since it is nearly all of a
    // unit's key schedule.
    std::int32_t characterKeyOfDigits(std::ptrdiff_t keyPosition, PassKind pass);
    // The character key of a cyclic pass, worked out at its first unit and kept: in a key of plain digits it depends
    // only on the key position and the pass kind, and every full pass takes the same keys again.
    std::int32_t knownCharacterKey(std::ptrdiff_t keyPosition, PassKind pass);
    std::int32_t keepCharacterKey(std::ptrdiff_t keyPosition, PassKind pass);
    void fillAndSumClasses(std::ptrdiff_t keyPosition, PassKind pass);

    const CellValues m_gridAsRead;
    CellValues m_cellValues;
    // Once no cell is 0 the fill has nothing left to do at any later unit.
    bool m_someCellAtZero = true;
    const std::u16string_view m_workingKey;
    const CommandSums m_sums;
    // A working key of the digits 1 to 9 alone, as the rune key's filter and the suffix make it: every slice of a
    // unit lies whole inside it, every pointer index names a cell and the first unit fills every cell at 0 for good,
    // so the class sums stay the same from then on.
    const bool m_plainDigits;
    bool m_classSumsKnown = false;
    std::array<std::int32_t, 4> m_classSums{};
    // The grid total, the grid window sum and the key window sum in one.
    const std::int32_t m_fixedSum;
    // The pointer value of every two-digit index, 10 x row digit + column digit.
    std::array<std::int32_t, 100> m_pointerValues{};
    // The kept keys of full passes and of the remainder pass by key position, kNotYetWorked until their first unit.
    static constexpr std::int32_t kNotYetWorked = kNoCharacterKey;
    std::array<std::vector<std::int32_t>, 2> m_passKeys;
};

namespace detail {

// The number that count plain digits form; at most nine, so it cannot pass the 32-bit range.
inline std::int32_t digitsValue(const char16_t* digits, int count)
{
    std::int32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (digits[i] - u'0');
    return value;
}

// Class 1 for 1, 4, 7; 2 for 2, 5, 8; 3 for 3, 6, 9, by digit value.
inline constexpr std::array<int, 10> kClassOfDigit = {0, 1, 2, 3, 1, 2, 3, 1, 2, 3};

} // namespace detail

inline std::int32_t KeySchedule::characterKeyOfDigits(std::ptrdiff_t keyPosition, PassKind pass)
{
    const char16_t* d = m_workingKey.data() + keyPosition;
    const int first = d[0] - u'0';
    const int second = d[1] - u'0';
    const int digit = detail::kClassOfDigit[static_cast<std::size_t>(first)];
    std::int32_t number = 0;
    if (digit == 1) {
        number = detail::digitsValue(d, 9);
    } else {
        number = mul32(mul32(detail::digitsValue(d + 2, 6), detail::digitsValue(d, 5)), detail::digitsValue(d + 4, 5));
        // Only full passes cut the class-2 product.
        if (digit == 2 && pass == PassKind::FullPass)
            number = cutToNineCharacters(number);
    }
    if (!m_classSumsKnown)
        fillAndSumClasses(keyPosition, pass);
    std::int32_t sum = add32(m_classSums[static_cast<std::size_t>(digit)], number);
    sum = add32(sum, m_pointerValues[static_cast<std::size_t>(10 * first + second)]);
    sum = add32(sum, m_pointerValues[static_cast<std::size_t>(10 * second + (d[2] - u'0'))]);
    return cutToNineCharacters(add32(sum, m_fixedSum));
}

inline std::int32_t KeySchedule::knownCharacterKey(std::ptrdiff_t keyPosition, PassKind pass)
{
    const std::vector<std::int32_t>& keys = m_passKeys[pass == PassKind::FullPass ? 0 : 1];
    const auto p = static_cast<std::size_t>(keyPosition);
    if (p < keys.size() && keys[p] != kNotYetWorked)
        return keys[p];
    return keepCharacterKey(keyPosition, pass);
}

} // namespace cipher
