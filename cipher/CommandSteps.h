#pragma once

#include "cipher/ControlIds.h"
#include "cipher/GridSums.h"
#include "cipher/KeySchedule.h"
#include "cipher/PageServices.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cipher {

// What both commands read first, in this order: the grid with its sums (also for a command that is then refused)
// and the rune key, made into the working key at once. The input field comes next; each command reads it itself.
struct CommandOpening
{
    GridRead grid;
    std::int32_t gridTotal = 0;
    std::int32_t gridWindowSum = 0;
    std::size_t runeKeyLength = 0;
    std::u16string workingKey;
};

CommandOpening openCommand(PageServices& page, std::string_view suffix);

// Works the units of one command in the order of their plan. appendUnit(result, i, characterKey) appends unit i's
// part of the result; at every write point the whole result goes into the result field. It only ever grows, so each
// write tells the page how much of it the page already has.
template <typename AppendUnit>
void workUnits(PageServices& page, const CommandOpening& opening, const CommandSums& sums, std::size_t unitCount,
               std::size_t longestPart, AppendUnit appendUnit)
{
    KeySchedule schedule(opening.grid.values, opening.workingKey, sums);
    std::u16string result;
    // Room for the longest result, so it never moves while it grows.
    result.reserve(unitCount * longestPart);
    std::size_t written = 0;
    std::size_t i = 0;
    forEachUnitStep(static_cast<std::ptrdiff_t>(unitCount), static_cast<std::ptrdiff_t>(opening.runeKeyLength),
                    [&](const UnitStep& step) {
                        if (const auto key = schedule.characterKey(step.keyPosition, step.pass))
                            appendUnit(result, i, *key);
                        ++i;
                        if (step.writeAfter) {
                            page.writeGrownText(IDC_RESULT_TEXT, result, written);
                            written = result.size();
                        }
                    });
}

} // namespace cipher
