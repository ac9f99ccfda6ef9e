// The cipher-text reader on any text: it never fails, and what it returns agrees with the text.
#include "cipher/CipherTextReader.h"
#include "fuzz/FuzzPage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    // Mostly the characters of a cipher text, sometimes any code unit.
    const std::u16string text =
        data.ConsumeBool() ? consumeUnits(data, 40000) : consumeFrom(data, u"0123456789-|+ \r\n\t", 40000);
    const cipher::CipherNumbers read = cipher::ReadCipherNumbers(text);

    const bool malformed = text.find(u'|') == std::u16string::npos || text.front() == u'|';
    FUZZ_CHECK(malformed == (read.fault == cipher::CipherTextFault::Malformed));
    if (read.fault == cipher::CipherTextFault::None) {
        const auto bars = std::size_t(std::count(text.begin(), text.end(), u'|'));
        FUZZ_CHECK(!read.numbers.empty());
        FUZZ_CHECK(read.numbers.size() <= 2993);
        FUZZ_CHECK(read.numbers.size() <= bars);
    }
    if (read.fault == cipher::CipherTextFault::TooLong)
        FUZZ_CHECK(std::count(text.begin(), text.end(), u'|') > 2993);
    return 0;
}
