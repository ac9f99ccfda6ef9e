#include "cipher/CommandSteps.h"

namespace cipher {

CommandOpening openCommand(PageServices& page, std::string_view suffix)
{
    CommandOpening opening;
    opening.grid = readGrid(page);
    opening.gridTotal = gridTotal(opening.grid.values);
    opening.gridWindowSum = gridWindowSum(gridString(opening.grid.texts));
    opening.runeKey = page.readText(IDC_RUNE_KEY);
    opening.input = page.readText(IDC_INPUT_TEXT);
    opening.workingKey = makeWorkingKey(opening.runeKey, suffix);
    return opening;
}

} // namespace cipher
