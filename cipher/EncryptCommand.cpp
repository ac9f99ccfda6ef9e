#include "cipher/EncryptCommand.h"

#include "cipher/CommandMessages.h"
#include "cipher/ControlIds.h"
#include "cipher/GridSums.h"
#include "cipher/KeySchedule.h"
#include "cipher/NumberText.h"
#include "cipher/PageServices.h"
#include "cipher/UnitSum.h"

#include <cstddef>
#include <string>
#include <utility>

namespace cipher {

namespace {

// "-99999999|" up to "1000065534|": room for the longest piece, so the result never reallocates.
constexpr std::size_t kLongestPiece = 11;

} // namespace

void runEncrypt(PageServices& page, std::string_view suffix)
{
    // The grid and its sums come first, before the checks, as the page has always done it.
    const GridRead grid = readGrid(page);
    const std::int32_t total = gridTotal(grid.values);
    const std::int32_t windowSum = gridWindowSum(gridString(grid.texts));

    const std::u16string runeKey = page.readText(IDC_RUNE_KEY);
    const std::u16string text = page.readText(IDC_INPUT_TEXT);
    std::u16string workingKey = makeWorkingKey(runeKey, suffix);

    if (text.size() > kMaxUnits) {
        showMessage(page, kMsgTextTooLong);
        return;
    }
    if (runeKey.empty()) {
        showMessage(page, kMsgRuneKeyEmpty);
        return;
    }
    if (text.empty()) {
        showMessage(page, kMsgPlainTextEmpty);
        return;
    }

    const CommandSums sums{total, windowSum, keyWindowSum(workingKey)};
    KeySchedule schedule(page, grid.values, std::move(workingKey), sums);
    const std::vector<UnitStep> steps =
        planUnits(static_cast<std::ptrdiff_t>(text.size()), static_cast<std::ptrdiff_t>(runeKey.size()));

    std::u16string result;
    result.reserve(text.size() * kLongestPiece);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const auto key = schedule.characterKey(steps[i].keyPosition, steps[i].pass)) {
            appendNumberText(result, cipherNumber(*key, text[i]));
            result.push_back(u'|');
        }
        if (steps[i].writeAfter)
            page.writeText(IDC_RESULT_TEXT, result);
    }
    showMessage(page, kMsgEncryptDone);
}

} // namespace cipher
