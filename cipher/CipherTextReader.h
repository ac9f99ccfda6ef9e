#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cipher {

enum class CipherTextFault
{
    None,
    Malformed, // no "|", or the text begins with one
    TooLong    // more than 2993 cipher numbers before the reading ends
};

struct CipherNumbers
{
    CipherTextFault fault = CipherTextFault::None;
    std::vector<std::int32_t> numbers;
};

// Splits a cipher text into its cipher numbers, each item read as atoi reads it. The reading stops at an empty
// item or where no "|" is left, so a trailing line break or an unterminated tail is ignored.
CipherNumbers ReadCipherNumbers(std::u16string_view text);

} // namespace cipher
