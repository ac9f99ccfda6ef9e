#include "cipher/KeySchedule.h"

#include "cipher/Arithmetic.h"
#include "cipher/CellFill.h"
#include "cipher/NumberText.h"
#include "cipher/PointerCells.h"
#include "cipher/UnitSum.h"

#include <algorithm>

namespace cipher {

namespace {

bool onlyDigitsOneToNine(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'1' && c <= u'9'; });
}

// The number that count plain digits form; at most nine, so it cannot pass the 32-bit range.
std::int32_t digitsValue(const char16_t* digits, int count)
{
    std::int32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (digits[i] - u'0');
    return value;
}

// Class 1 for 1, 4, 7; 2 for 2, 5, 8; 3 for 3, 6, 9, by digit value.
constexpr std::array<int, 10> kClassOfDigit = {0, 1, 2, 3, 1, 2, 3, 1, 2, 3};

} // namespace

KeySchedule::KeySchedule(const CellValues& gridAsRead, std::u16string_view workingKey, const CommandSums& sums)
    : m_gridAsRead(gridAsRead), m_cellValues(gridAsRead), m_workingKey(workingKey), m_sums(sums),
      m_plainDigits(onlyDigitsOneToNine(workingKey)),
      m_fixedSum(add32(add32(sums.gridTotal, sums.gridWindowSum), sums.keyWindowSum)),
      m_pointerValues(pointerValueTable(gridAsRead))
{
}

std::optional<std::int32_t> KeySchedule::characterKey(std::ptrdiff_t keyPosition, PassKind pass)
{
    // A unit's slices reach eight characters past its key position; the suffix gives them room behind the rune key.
    if (m_plainDigits && keyPosition >= 0 && keyPosition + 9 <= static_cast<std::ptrdiff_t>(m_workingKey.size()))
        return characterKeyOfDigits(keyPosition, pass);
    return characterKeyInFull(keyPosition, pass);
}

std::optional<std::int32_t> KeySchedule::characterKeyInFull(std::ptrdiff_t keyPosition, PassKind pass)
{
    // The key position is below the rune key's length, so the working key holds the rune-key digit there.
    const int digit = digitClass(m_workingKey, keyPosition);
    if (digit == 0)
        return std::nullopt;
    const std::int32_t number = keyNumber(m_workingKey, keyPosition, digit, pass);
    const PointerIndexPair indices = PointerIndices(m_workingKey, keyPosition);
    if (m_someCellAtZero) {
        FillEmptyCells(m_cellValues, m_workingKey, keyPosition, pass == PassKind::SpreadMode);
        m_someCellAtZero = std::find(m_cellValues.begin(), m_cellValues.end(), 0) != m_cellValues.end();
    }
    const PointerValues pointers = ReadPointerValues(m_gridAsRead, indices);
    return cipher::characterKey(unitSum(digit, m_cellValues, number, pointers, m_sums));
}

// The same steps as characterKeyInFull, with what cannot change between units worked out once.
std::int32_t KeySchedule::characterKeyOfDigits(std::ptrdiff_t keyPosition, PassKind pass)
{
    const char16_t* d = m_workingKey.data() + keyPosition;
    const int first = d[0] - u'0';
    const int second = d[1] - u'0';
    const int digit = kClassOfDigit[static_cast<std::size_t>(first)];
    std::int32_t number = 0;
    if (digit == 1) {
        number = digitsValue(d, 9);
    } else {
        number = mul32(mul32(digitsValue(d + 2, 6), digitsValue(d, 5)), digitsValue(d + 4, 5));
        // Only full passes cut the class-2 product.
        if (digit == 2 && pass == PassKind::FullPass)
            number = cutToNineCharacters(number);
    }
    if (!m_classSumsKnown) {
        // No fill value is 0, so after this fill no cell is left at 0 and the class cells keep their values.
        FillEmptyCells(m_cellValues, m_workingKey, keyPosition, pass == PassKind::SpreadMode);
        m_someCellAtZero = false;
        for (int c = 1; c <= 3; ++c) {
            for (const int cell : classCells(c))
                m_classSums[static_cast<std::size_t>(c)] =
                    add32(m_classSums[static_cast<std::size_t>(c)], m_cellValues[static_cast<std::size_t>(cell)]);
        }
        m_classSumsKnown = true;
    }
    std::int32_t sum = add32(m_classSums[static_cast<std::size_t>(digit)], number);
    sum = add32(sum, m_pointerValues[static_cast<std::size_t>(10 * first + second)]);
    sum = add32(sum, m_pointerValues[static_cast<std::size_t>(10 * second + (d[2] - u'0'))]);
    return cutToNineCharacters(add32(sum, m_fixedSum));
}

} // namespace cipher
