#include "cipher/CipherTextReader.h"

#include "cipher/KeySchedule.h"
#include "cipher/NumberText.h"

namespace cipher {

CipherNumbers ReadCipherNumbers(std::u16string_view text)
{
    CipherNumbers result;
    const std::size_t firstBar = text.find(u'|');
    if (firstBar == std::u16string_view::npos || firstBar == 0) {
        result.fault = CipherTextFault::Malformed;
        return result;
    }
    std::u16string_view rest = text;
    for (;;) {
        const std::size_t bar = rest.find(u'|');
        if (bar == std::u16string_view::npos || bar == 0)
            break;
        result.numbers.push_back(toNumber(rest.substr(0, bar)));
        rest.remove_prefix(bar + 1);
        if (result.numbers.size() > kMaxUnits) {
            result.fault = CipherTextFault::TooLong;
            result.numbers.clear();
            return result;
        }
    }
    return result;
}

} // namespace cipher
