#include "tools/RandomKeys.h"

namespace keygen {

std::string makeGlyphCode(RandomSource& source)
{
    const int length = source.draw() % 3 + 6;
    std::string code;
    code.reserve(std::size_t(length));
    for (int i = 0; i < length; ++i) {
        int digit = source.draw() % 9;
        // A leading 0 is drawn again at once: a cell would read the code as a shorter number.
        if (i == 0 && digit == 0)
            digit = source.draw() % 8 + 1;
        code.push_back(char('0' + digit));
    }
    return code;
}

std::string makeGlyphText(int count, RandomSource& source)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text.push_back('-');
        text += makeGlyphCode(source);
    }
    return text;
}

std::string makeRuneKey(int length, RandomSource& source)
{
    std::string key;
    if (length > 0)
        key.reserve(std::size_t(length));
    for (int i = 0; i < length; ++i)
        key.push_back(char('1' + source.draw() % 8));
    return key;
}

} // namespace keygen
