/*
 * Gathers the grid, its two sums and the working key that each command starts from.
 */
#include "cipher/CommandSteps.h"

#include <utility>

namespace cipher {

CommandOpening openCommand(PageServices& page, std::string_view suffix)
{
    CommandOpening opening;
    opening.grid = readGrid(page);
    opening.gridTotal = gridTotal(opening.grid.values);
    opening.gridWindowSum = gridWindowSum(gridString(opening.grid.texts));
    std::u16string runeKey = page.readText(IDC_RUNE_KEY);
    // The length is taken before the move, since the working key also holds the suffix.
    opening.runeKeyLength = runeKey.size();
    opening.workingKey = makeWorkingKey(std::move(runeKey), suffix);
    return opening;
}

} // namespace cipher
