// The decrypt command on any cipher text with any rune key and grid: it ends either with one refusal and nothing
// written, or with the completion message after at least one write of the result field.
#include "cipher/DecryptCommand.h"
#include "config/BuildConfig.h"
#include "fuzz/FuzzPage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    FuzzPage page;
    consumeKey(data, page, 0, 400);
    page.setText(IDC_RESULT_TEXT, u"before");
    page.setText(IDC_INPUT_TEXT,
                 data.ConsumeBool() ? consumeUnits(data, 40000) : consumeFrom(data, u"0123456789-|+ \r\n", 40000));
    const std::u16string key = page.text(IDC_RUNE_KEY);
    const std::u16string input = page.text(IDC_INPUT_TEXT);

    cipher::runDecrypt(page, buildconfig::kKeySuffix);

    FUZZ_CHECK(page.messages().size() == 1);
    const std::u16string& message = page.messages().front();
    if (message == cipher::kMsgDecryptDone) {
        FUZZ_CHECK(page.writes(IDC_RESULT_TEXT) >= 1);
    } else {
        FUZZ_CHECK(isRefusal(message));
        FUZZ_CHECK(page.writes(IDC_RESULT_TEXT) == 0);
        FUZZ_CHECK(page.text(IDC_RESULT_TEXT) == u"before");
    }
    // The command reads its inputs and never writes them.
    FUZZ_CHECK(page.text(IDC_RUNE_KEY) == key);
    FUZZ_CHECK(page.text(IDC_INPUT_TEXT) == input);
    return 0;
}
