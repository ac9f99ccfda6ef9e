#include "cipher/KeySchedule.h"

#include "cipher/CellFill.h"
#include "cipher/PointerCells.h"
#include "cipher/UnitSum.h"

#include <algorithm>
#include <utility>

namespace cipher {

std::vector<UnitStep> planUnits(std::ptrdiff_t unitCount, std::ptrdiff_t runeKeyLength)
{
    std::vector<UnitStep> steps;
    if (unitCount <= 0 || runeKeyLength <= 0)
        return steps;
    steps.reserve(static_cast<std::size_t>(unitCount));
    if (runeKeyLength < unitCount) {
        const std::ptrdiff_t fullPasses = unitCount / runeKeyLength;
        const std::ptrdiff_t remainder = unitCount % runeKeyLength;
        for (std::ptrdiff_t pass = 0; pass < fullPasses; ++pass) {
            for (std::ptrdiff_t j = 0; j < runeKeyLength; ++j)
                steps.push_back({j, PassKind::FullPass, j == runeKeyLength - 1});
        }
        for (std::ptrdiff_t j = 0; j < remainder; ++j)
            steps.push_back({j, PassKind::RemainderPass, j == remainder - 1});
    } else {
        const std::ptrdiff_t stride = runeKeyLength / unitCount;
        for (std::ptrdiff_t i = 0; i < unitCount; ++i)
            steps.push_back({i * stride, PassKind::SpreadMode, true});
    }
    return steps;
}

KeySchedule::KeySchedule(const CellValues& gridAsRead, std::u16string workingKey, const CommandSums& sums)
    : m_gridAsRead(gridAsRead), m_cellValues(gridAsRead), m_workingKey(std::move(workingKey)), m_sums(sums)
{
}

std::optional<std::int32_t> KeySchedule::characterKey(std::ptrdiff_t keyPosition, PassKind pass)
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

} // namespace cipher
