#include "cipher/DecryptCommand.h"

#include "cipher/CipherTextReader.h"
#include "cipher/CommandMessages.h"
#include "cipher/CommandSteps.h"
#include "cipher/UnitDecoding.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cipher {

namespace {

void showReaderFault(PageServices& page, CipherTextFault fault)
{
    showMessage(page, fault == CipherTextFault::TooLong ? kMsgCipherTextTooLong : kMsgCipherTextMalformed);
}

} // namespace

void runDecrypt(PageServices& page, std::string_view suffix)
{
    const CommandOpening opening = openCommand(page, suffix);
    // This first read only tells whether there is a cipher text; it is not kept beside the reader's own.
    const bool cipherTextEmpty = page.readText(IDC_INPUT_TEXT).empty();

    if (opening.runeKeyLength == 0) {
        showMessage(page, kMsgRuneKeyEmpty);
        return;
    }
    if (cipherTextEmpty) {
        showMessage(page, kMsgCipherTextEmpty);
        return;
    }

    // The key window sum comes before the cipher text is taken apart, so a refused text still costs it.
    const CommandSums sums{opening.gridTotal, opening.gridWindowSum, keyWindowSum(opening.workingKey)};
    const CipherNumbers cipherNumbers = ReadCipherNumbers(page.readText(IDC_INPUT_TEXT));
    if (cipherNumbers.fault != CipherTextFault::None) {
        showReaderFault(page, cipherNumbers.fault);
        return;
    }

    const std::vector<std::int32_t>& numbers = cipherNumbers.numbers;
    // A unit adds one code unit at most.
    workUnits(page, opening, sums, numbers.size(), 1,
              [&numbers](char16_t* out, std::size_t i, std::int32_t characterKey) {
                  return WriteUnitText(out, DecodeUnit(numbers[i], characterKey));
              });
    showMessage(page, kMsgDecryptDone);
}

} // namespace cipher
