#pragma once

#include "cipher/ControlIds.h"
#include "cipher/GridSums.h"
#include "cipher/KeySchedule.h"
#include "cipher/PageServices.h"

#include <array>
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

// Works the units of one command in the order of their plan. writeUnit(out, i, characterKey) writes unit i's part of
// the result at out, which has room for longestPart characters, and returns its end; at every write point the whole
// result goes into the result field. It only ever grows, so each write tells the page how much of it the page
// already has.
template <typename WriteUnit>
void workUnits(PageServices& page, const CommandOpening& opening, const CommandSums& sums, std::size_t unitCount,
               std::size_t longestPart, WriteUnit writeUnit)
{
    KeySchedule schedule(opening.grid.values, opening.workingKey, sums);
    std::u16string result;
    // Room for the longest result, so it never moves while it grows.
    result.reserve(unitCount * longestPart);
    // The parts since the result last grew, written in place and added to it in one go.
    std::array<char16_t, 2048> parts;
    char16_t* const partsEnd = parts.data() + parts.size();
    char16_t* next = parts.data();
    const auto addParts = [&] {
        result.append(parts.data(), static_cast<std::size_t>(next - parts.data()));
        next = parts.data();
    };
    std::size_t written = 0;
    std::size_t i = 0;
    // Inlined into each loop of the plan: this is the whole of a unit's work but its key and its part.
    forEachUnitStep(
        static_cast<std::ptrdiff_t>(unitCount),
        static_cast<std::ptrdiff_t>(opening.runeKeyLength), [&](const UnitStep& step) __attribute__((always_inline)) {
            const std::int32_t key = schedule.characterKey(step.keyPosition, step.pass);
            if (key != kNoCharacterKey)
                next = writeUnit(next, i, key);
            ++i;
            if (step.writeAfter) {
                addParts();
                page.writeGrownText(IDC_RESULT_TEXT, result, written);
                written = result.size();
            } else if (static_cast<std::size_t>(partsEnd - next) < longestPart) {
                addParts();
            }
        });
}

} // namespace cipher
