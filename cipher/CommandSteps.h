#pragma once

#include "cipher/ControlIds.h"
#include "cipher/GridSums.h"
#include "cipher/KeySchedule.h"
#include "cipher/PageServices.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cipher {

// What both commands read first, in this order: the grid with its sums (also for a command that is then refused),
// the rune key, the input field; and the working key made from the rune key.
struct CommandOpening
{
    GridRead grid;
    std::int32_t gridTotal = 0;
    std::int32_t gridWindowSum = 0;
    std::u16string runeKey;
    std::u16string input;
    std::u16string workingKey;
};

CommandOpening openCommand(PageServices& page, std::string_view suffix);

// Works the units of one command in the order of their plan. appendUnit(result, i, characterKey) appends unit i's
// part of the result; at every write point the whole result goes into the result field. It only ever grows, so each
// write tells the page how much of it the page already has.
template <typename AppendUnit>
void workUnits(PageServices& page, CommandOpening& opening, const CommandSums& sums, std::size_t unitCount,
               std::size_t longestPart, AppendUnit appendUnit)
{
    KeySchedule schedule(opening.grid.values, std::move(opening.workingKey), sums);
    const std::vector<UnitStep> steps =
        planUnits(static_cast<std::ptrdiff_t>(unitCount), static_cast<std::ptrdiff_t>(opening.runeKey.size()));
    std::u16string result;
    // Room for the longest result, so it never moves while it grows.
    result.reserve(unitCount * longestPart);
    std::size_t written = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const auto key = schedule.characterKey(steps[i].keyPosition, steps[i].pass))
            appendUnit(result, i, *key);
        if (steps[i].writeAfter) {
            page.writeGrownText(IDC_RESULT_TEXT, result, written);
            written = result.size();
        }
    }
}

} // namespace cipher
