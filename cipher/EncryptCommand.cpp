/*
 * Encrypts the input text one code unit per unit. After the checks, workUnits follows the plan,
 * and the lambda writes each unit's cipher number and a "|" into the parts buffer; the growing
 * cipher text reaches field 1076 at each write point.
 */
#include "cipher/EncryptCommand.h"

#include "cipher/CommandMessages.h"
#include "cipher/CommandSteps.h"
#include "cipher/NumberText.h"
#include "cipher/UnitSum.h"

#include <cstddef>
#include <string>

namespace cipher {

namespace {

// "-99999999|" up to "1000065534|".
constexpr std::size_t kLongestPiece = 11;

} // namespace

void runEncrypt(PageServices& page, std::string_view suffix)
{
    const CommandOpening opening = openCommand(page, suffix);
    const std::u16string text = page.readText(IDC_INPUT_TEXT);

    // This check runs first, so an overlong text is refused even when the rune key is empty.
    if (text.size() > kMaxUnits) {
        showMessage(page, kMsgTextTooLong);
        return;
    }
    if (opening.runeKeyLength == 0) {
        showMessage(page, kMsgRuneKeyEmpty);
        return;
    }
    if (text.empty()) {
        showMessage(page, kMsgPlainTextEmpty);
        return;
    }

    const CommandSums sums{opening.gridTotal, opening.gridWindowSum, keyWindowSum(opening.workingKey)};
    workUnits(page, opening, sums, text.size(), kLongestPiece,
              [&text](char16_t* out, std::size_t i, std::int32_t characterKey) {
                  out = writeNumberText(out, cipherNumber(characterKey, text[i]));
                  *out = u'|';
                  return out + 1;
              });
    showMessage(page, kMsgEncryptDone);
}

} // namespace cipher
