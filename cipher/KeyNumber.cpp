/*
 * Works out a unit's key number from the working key: digitClass classes the digit at the key
 * position, and keyNumber takes the nine-character slice for class 1 or else the wrapped slice
 * product, which is cut only for class 2 in a full pass.
 */
#include "cipher/KeyNumber.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"

namespace cipher {

int digitClass(std::u16string_view runeKey, std::ptrdiff_t keyPosition)
{
    const std::u16string_view digit = keySlice(runeKey, keyPosition, 1);
    // An empty slice or a character outside 1 to 9 gives class 0.
    if (digit.empty() || digit[0] < u'1' || digit[0] > u'9')
        return 0;
    // 1, 4, 7 are class 1; 2, 5, 8 class 2; 3, 6, 9 class 3.
    return (digit[0] - u'1') % 3 + 1;
}

std::int32_t sliceProduct(std::u16string_view workingKey, std::ptrdiff_t keyPosition)
{
    const std::int32_t a = sliceValue(workingKey, keyPosition + 2, 6);
    const std::int32_t b = sliceValue(workingKey, keyPosition, 5);
    const std::int32_t c = sliceValue(workingKey, keyPosition + 4, 5);
    // Both multiplications wrap through mul32, so the product can come out negative.
    return mul32(mul32(a, b), c);
}

std::int32_t keyNumber(std::u16string_view workingKey, std::ptrdiff_t keyPosition, int digitClass, PassKind pass)
{
    if (digitClass == 1)
        return sliceValue(workingKey, keyPosition, 9);
    const std::int32_t product = sliceProduct(workingKey, keyPosition);
    // Only full passes cut the class-2 product; the remainder pass and spread mode take it whole.
    if (digitClass == 2 && pass == PassKind::FullPass)
        return cutToNineCharacters(product);
    return product;
}

} // namespace cipher
