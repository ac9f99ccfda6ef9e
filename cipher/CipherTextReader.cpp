#include "cipher/CipherTextReader.h"

#include "cipher/KeySchedule.h"
#include "cipher/NumberText.h"

#include <algorithm>

namespace cipher {

namespace {

// The item at from as encrypt writes it: an optional "-", one to nine digits, then "|". Reads it in the same pass
// that finds its end, sets next past the "|" and returns true; any other item is left to the general reading.
bool readPlainItem(std::u16string_view text, std::size_t from, std::int32_t& number, std::size_t& next)
{
    std::size_t i = from;
    const bool negative = i < text.size() && text[i] == u'-';
    i += negative ? 1 : 0;
    const std::size_t firstDigit = i;
    std::uint32_t value = 0;
    for (; i < text.size() && i - firstDigit < 10; ++i) {
        const std::uint32_t digit = static_cast<std::uint32_t>(text[i]) - std::uint32_t{u'0'};
        if (digit > 9)
            break;
        value = value * 10 + digit;
    }
    const std::size_t digits = i - firstDigit;
    if (digits == 0 || digits > 9 || i == text.size() || text[i] != u'|')
        return false;
    number = static_cast<std::int32_t>(negative ? 0u - value : value);
    next = i + 1;
    return true;
}

} // namespace

CipherNumbers ReadCipherNumbers(std::u16string_view text)
{
    CipherNumbers result;
    const std::size_t firstBar = text.find(u'|');
    if (firstBar == std::u16string_view::npos || firstBar == 0) {
        result.fault = CipherTextFault::Malformed;
        return result;
    }
    // Every item takes two characters at least; one more than the limit is enough to tell a text that is too long.
    result.numbers.reserve(std::min(text.size() / 2, kMaxUnits + 1));
    std::size_t from = 0;
    for (;;) {
        std::int32_t number = 0;
        std::size_t next = 0;
        if (!readPlainItem(text, from, number, next)) {
            const std::size_t bar = text.find(u'|', from);
            if (bar == std::u16string_view::npos || bar == from)
                break;
            number = toNumber(text.substr(from, bar - from));
            next = bar + 1;
        }
        result.numbers.push_back(number);
        from = next;
        if (result.numbers.size() > kMaxUnits) {
            result.fault = CipherTextFault::TooLong;
            result.numbers.clear();
            return result;
        }
    }
    return result;
}

} // namespace cipher
