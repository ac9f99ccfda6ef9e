// Encrypt any text, decrypt the cipher text with the same key: the text comes back, less its code units 0,
// which the decryption drops.
#include "cipher/DecryptCommand.h"
#include "cipher/EncryptCommand.h"
#include "config/BuildConfig.h"
#include "fuzz/FuzzPage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Draws a key of at least one digit, a grid, and a text of either any code units or a small
// alphabet that includes code unit 0 and a surrogate pair; an empty text becomes "x", since the
// check that follows accepts only the completion message. After encrypting, it requires one bar
// per code unit. It then copies the key and every cell to a fresh page, so that the decryption
// sees only those inputs and the cipher text, and requires the result to equal the input without
// its 0 units.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    FuzzPage encrypting;
    consumeKey(data, encrypting, 1, 600);
    std::u16string text = data.ConsumeBool()
                              ? consumeUnits(data, 2993)
                              : consumeFrom(data, std::u16string_view(u"a\0\r\n中\xD83D\xDE00 ", 8), 2993);
    if (text.empty())
        text = u"x";
    encrypting.setText(IDC_INPUT_TEXT, text);

    cipher::runEncrypt(encrypting, buildconfig::kKeySuffix);
    FUZZ_CHECK(encrypting.messages().size() == 1 && encrypting.messages().front() == cipher::kMsgEncryptDone);
    const std::u16string cipherText = encrypting.text(IDC_RESULT_TEXT);
    FUZZ_CHECK(std::size_t(std::count(cipherText.begin(), cipherText.end(), u'|')) == text.size());

    FuzzPage decrypting;
    decrypting.setText(IDC_RUNE_KEY, encrypting.text(IDC_RUNE_KEY));
    for (int k = 0; k < ids::kCellCount; ++k)
        decrypting.setText(ids::cellControl(k), encrypting.text(ids::cellControl(k)));
    decrypting.setText(IDC_INPUT_TEXT, cipherText);
    cipher::runDecrypt(decrypting, buildconfig::kKeySuffix);
    FUZZ_CHECK(decrypting.messages().size() == 1 && decrypting.messages().front() == cipher::kMsgDecryptDone);

    std::u16string expected = text;
    std::erase(expected, u'\0');
    FUZZ_CHECK(decrypting.text(IDC_RESULT_TEXT) == expected);
    return 0;
}
