#include "cipher/KeySchedule.h"

#include "cipher/Arithmetic.h"
#include "cipher/CellFill.h"
#include "cipher/PointerCells.h"
#include "cipher/UnitSum.h"

#include <algorithm>

namespace cipher {

namespace {

bool onlyDigitsOneToNine(std::u16string_view text)
{
    // A maximum without an early exit, so that the test runs over whole blocks of the key at once.
    std::uint16_t highest = 0;
    for (const char16_t c : text)
        highest = std::max(highest, static_cast<std::uint16_t>(c - u'1'));
    return highest <= 8;
}

} // namespace

KeySchedule::KeySchedule(const CellValues& gridAsRead, std::u16string_view workingKey, const CommandSums& sums)
    : m_gridAsRead(gridAsRead), m_cellValues(gridAsRead), m_workingKey(workingKey), m_sums(sums),
      m_plainDigits(onlyDigitsOneToNine(workingKey)),
      m_fixedSum(add32(add32(sums.gridTotal, sums.gridWindowSum), sums.keyWindowSum)),
      m_pointerValues(pointerValueTable(gridAsRead))
{
}

std::int32_t KeySchedule::characterKeyInFull(std::ptrdiff_t keyPosition, PassKind pass)
{
    // The key position is below the rune key's length, so the working key holds the rune-key digit there.
    const int digit = digitClass(m_workingKey, keyPosition);
    if (digit == 0)
        return kNoCharacterKey;
    const std::int32_t number = keyNumber(m_workingKey, keyPosition, digit, pass);
    const PointerIndexPair indices = PointerIndices(m_workingKey, keyPosition);
    if (m_someCellAtZero) {
        FillEmptyCells(m_cellValues, m_workingKey, keyPosition, pass == PassKind::SpreadMode);
        m_someCellAtZero = std::find(m_cellValues.begin(), m_cellValues.end(), 0) != m_cellValues.end();
    }
    const PointerValues pointers = ReadPointerValues(m_gridAsRead, indices);
    return cipher::characterKey(unitSum(digit, m_cellValues, number, pointers, m_sums));
}

std::int32_t KeySchedule::keepCharacterKey(std::ptrdiff_t keyPosition, PassKind pass)
{
    std::vector<std::int32_t>& keys = m_passKeys[pass == PassKind::FullPass ? 0 : 1];
    if (keys.empty()) {
        // A place for every key position whose slices lie inside the working key, which takes in every position
        // of a cyclic pass.
        keys.assign(m_workingKey.size() - 8, kNotYetWorked);
    }
    const auto p = static_cast<std::size_t>(keyPosition);
    // The remainder pass differs from a full pass only where it leaves a class-2 product uncut.
    const std::vector<std::int32_t>& fullPassKeys = m_passKeys[0];
    const bool classTwo = detail::kClassOfDigit[static_cast<std::size_t>(m_workingKey[p] - u'0')] == 2;
    if (pass == PassKind::RemainderPass && !classTwo && p < fullPassKeys.size() && fullPassKeys[p] != kNotYetWorked)
        keys[p] = fullPassKeys[p];
    else
        keys[p] = characterKeyOfDigits(keyPosition, pass);
    return keys[p];
}

void KeySchedule::fillAndSumClasses(std::ptrdiff_t keyPosition, PassKind pass)
{
    // No fill value is 0, so after this fill no cell is left at 0 and the class cells keep their values.
    FillEmptyCells(m_cellValues, m_workingKey, keyPosition, pass == PassKind::SpreadMode);
    m_someCellAtZero = false;
    for (int c = 1; c <= 3; ++c) {
        std::int32_t sum = 0;
        for (const int cell : classCells(c))
            sum = add32(sum, m_cellValues[static_cast<std::size_t>(cell)]);
        m_classSums[static_cast<std::size_t>(c)] = sum;
    }
    m_classSumsKnown = true;
}

} // namespace cipher
