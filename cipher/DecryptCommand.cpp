#include "cipher/DecryptCommand.h"

#include "cipher/CipherTextReader.h"
#include "cipher/CommandMessages.h"
#include "cipher/ControlIds.h"
#include "cipher/GridSums.h"
#include "cipher/KeySchedule.h"
#include "cipher/PageServices.h"
#include "cipher/UnitDecoding.h"

#include <cstddef>
#include <string>
#include <utility>

namespace cipher {

namespace {

void showReaderFault(PageServices& page, CipherTextFault fault)
{
    showMessage(page, fault == CipherTextFault::TooLong ? kMsgCipherTextTooLong : kMsgCipherTextMalformed);
}

} // namespace

void runDecrypt(PageServices& page, std::string_view suffix)
{
    const GridRead grid = readGrid(page);
    const std::int32_t total = gridTotal(grid.values);
    const std::int32_t windowSum = gridWindowSum(gridString(grid.texts));

    const std::u16string runeKey = page.readText(IDC_RUNE_KEY);
    const bool cipherTextEmpty = page.readText(IDC_INPUT_TEXT).empty();
    std::u16string workingKey = makeWorkingKey(runeKey, suffix);

    if (runeKey.empty()) {
        showMessage(page, kMsgRuneKeyEmpty);
        return;
    }
    if (cipherTextEmpty) {
        showMessage(page, kMsgCipherTextEmpty);
        return;
    }

    // The key window sum comes before the cipher text is taken apart, so a refused text still costs it.
    const CommandSums sums{total, windowSum, keyWindowSum(workingKey)};
    const CipherNumbers cipherNumbers = ReadCipherNumbers(page.readText(IDC_INPUT_TEXT));
    if (cipherNumbers.fault != CipherTextFault::None) {
        showReaderFault(page, cipherNumbers.fault);
        return;
    }

    const std::vector<std::int32_t>& numbers = cipherNumbers.numbers;
    KeySchedule schedule(page, grid.values, std::move(workingKey), sums);
    const std::vector<UnitStep> steps =
        planUnits(static_cast<std::ptrdiff_t>(numbers.size()), static_cast<std::ptrdiff_t>(runeKey.size()));

    std::u16string result;
    result.reserve(numbers.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const auto key = schedule.characterKey(steps[i].keyPosition, steps[i].pass))
            AppendUnitText(result, DecodeUnit(numbers[i], *key));
        if (steps[i].writeAfter)
            page.writeText(IDC_RESULT_TEXT, result);
    }
    showMessage(page, kMsgDecryptDone);
}

} // namespace cipher
