#include "cipher/GridSums.h"

#include "cipher/Arithmetic.h"
#include "cipher/NumberText.h"
#include "cipher/PageServices.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace cipher {

namespace {

constexpr std::ptrdiff_t kWindow = 5;

// The sum of term(w) over the values w of the five-character windows at every start position, the last four
// shortened, with wrap-around. In a text of plain digits a whole window is its five digits in place; anything else
// is read as atoi reads it. Each character starts one window, so the one pass also finds whether all are digits,
// and only a text that is not is read again the long way.
template <typename Term> std::int32_t sumOverWindows(std::u16string_view text, Term term)
{
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    const char16_t* d = text.data();
    const auto digit = [d](std::ptrdiff_t i) { return static_cast<std::uint32_t>(d[i]) - std::uint32_t{u'0'}; };
    std::uint32_t sum = 0;
    // The highest digit value seen; kept as a maximum rather than a flag, so that the loop runs on whole blocks.
    std::uint32_t highest = 0;
    std::ptrdiff_t i = 0;
    for (; i + kWindow <= length; ++i) {
        highest = std::max(highest, digit(i));
        const std::uint32_t w =
            digit(i) * 10000 + digit(i + 1) * 1000 + digit(i + 2) * 100 + digit(i + 3) * 10 + digit(i + 4);
        sum += term(w);
    }
    for (; i < length; ++i) {
        highest = std::max(highest, digit(i));
        std::uint32_t w = 0;
        for (std::ptrdiff_t k = i; k < length; ++k)
            w = w * 10 + digit(k);
        sum += term(w);
    }
    if (highest <= 9)
        return static_cast<std::int32_t>(sum);
    sum = 0;
    for (i = 0; i < length; ++i)
        sum += term(static_cast<std::uint32_t>(sliceValue(text, i, kWindow)));
    return static_cast<std::int32_t>(sum);
}

bool onlyDigits(std::u16string_view text)
{
    // A maximum without an early exit, so that the test runs on whole blocks of the text.
    std::uint16_t highest = 0;
    for (const char16_t c : text)
        highest = std::max(highest, static_cast<std::uint16_t>(c - u'0'));
    return highest <= 9;
}

// The key window sum over the whole windows of a text of n >= 5 plain digits d, without a square per window. With
// c = 10000, 1000, 100, 10, 1 a whole window at i is w = sum of c[k] d[i + k], so the sum of w * w + 2 * w is
//   sum over k, l of c[k] c[l] P(k, l) + 2 sum over k of c[k] L(k),
// where P(k, l) adds d[i + k] d[i + l] and L(k) adds d[i + k] over the windows' starts i. P(k, k + m) is the sum of
// d[j] d[j + m] over the whole text less the few terms outside j = k ... k + windows - 1, and L(k) likewise of the
// digit sum. Every step is in uint32_t, where the identity holds as it does in the integers, so the result is the
// direct sum's to the bit. What is left is one pass of small products, five per digit.
std::uint32_t wholeWindowsKeySum(const char16_t* text, std::ptrdiff_t n)
{
    constexpr std::uint32_t c[kWindow] = {10000, 1000, 100, 10, 1};
    const auto d = [text](std::ptrdiff_t j) { return static_cast<std::uint32_t>(text[j] - u'0'); };
    const std::ptrdiff_t windows = n - kWindow + 1;
    // products[m]: the sum of d[j] d[j + m]; digitSum: the sum of d[j]. In blocks whose sums fit an int, so that
    // the loop can run on 16-bit products; the blocks' sums wrap as the rest does.
    std::uint32_t products[kWindow] = {};
    std::uint32_t digitSum = 0;
    constexpr std::ptrdiff_t kBlock = 1 << 20;
    const std::ptrdiff_t pairedEnd = n - (kWindow - 1);
    for (std::ptrdiff_t from = 0; from < pairedEnd; from += kBlock) {
        const std::ptrdiff_t to = std::min(from + kBlock, pairedEnd);
        int p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, sum = 0;
        for (std::ptrdiff_t j = from; j < to; ++j) {
            const auto x = static_cast<std::int16_t>(text[j] - u'0');
            p0 += x * x;
            p1 += x * static_cast<std::int16_t>(text[j + 1] - u'0');
            p2 += x * static_cast<std::int16_t>(text[j + 2] - u'0');
            p3 += x * static_cast<std::int16_t>(text[j + 3] - u'0');
            p4 += x * static_cast<std::int16_t>(text[j + 4] - u'0');
            sum += x;
        }
        for (const auto& [total, block] :
             {std::pair{&products[0], p0}, std::pair{&products[1], p1}, std::pair{&products[2], p2},
              std::pair{&products[3], p3}, std::pair{&products[4], p4}, std::pair{&digitSum, sum}})
            *total += static_cast<std::uint32_t>(block);
    }
    // The last four digits, with the partners they have.
    for (std::ptrdiff_t j = pairedEnd; j < n; ++j) {
        digitSum += d(j);
        for (std::ptrdiff_t m = 0; j + m < n; ++m)
            products[m] += d(j) * d(j + m);
    }

    std::uint32_t sum = 0;
    for (std::ptrdiff_t k = 0; k < kWindow; ++k) {
        // Only the digits k ... k + windows - 1 stand at place k of a whole window.
        const std::ptrdiff_t last = k + windows;
        std::uint32_t digits = digitSum;
        for (std::ptrdiff_t j = 0; j < k; ++j)
            digits -= d(j);
        for (std::ptrdiff_t j = last; j < n; ++j)
            digits -= d(j);
        sum += 2 * c[k] * digits;
        for (std::ptrdiff_t m = 0; k + m < kWindow; ++m) {
            std::uint32_t pairs = products[m];
            for (std::ptrdiff_t j = 0; j < k; ++j)
                pairs -= d(j) * d(j + m);
            for (std::ptrdiff_t j = last; j + m < n; ++j)
                pairs -= d(j) * d(j + m);
            // P(k, l) and P(l, k) alike.
            sum += (m == 0 ? 1 : 2) * c[k] * c[k + m] * pairs;
        }
    }
    return sum;
}

} // namespace

GridRead readGrid(PageServices& page)
{
    GridRead grid;
    for (std::size_t k = 0; k < grid.texts.size(); ++k) {
        grid.texts[k] = page.readText(ids::kCellControls[k]);
        grid.values[k] = toNumber(grid.texts[k]);
    }
    return grid;
}

std::u16string gridString(const CellTexts& texts)
{
    std::u16string joined;
    for (const std::u16string& text : texts)
        joined += text;
    return joined;
}

std::int32_t gridTotal(const CellValues& values)
{
    std::int32_t total = 0;
    for (const std::int32_t value : values)
        total = add32(total, value);
    return total;
}

std::int32_t gridWindowSum(std::u16string_view gridString)
{
    return sumOverWindows(gridString, [](std::uint32_t w) { return w; });
}

std::u16string makeWorkingKey(std::u16string runeKey, std::string_view suffix)
{
    // The suffix is nine ASCII digits, so widening each byte is its UTF-16 form.
    runeKey.reserve(runeKey.size() + suffix.size());
    for (const char c : suffix)
        runeKey.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return runeKey;
}

std::int32_t keyWindowSum(std::u16string_view workingKey)
{
    // In uint32_t the sums wrap as the engine's arithmetic does.
    const auto term = [](std::uint32_t w) { return w * w + 2 * w; };
    const auto length = static_cast<std::ptrdiff_t>(workingKey.size());
    if (length < kWindow || !onlyDigits(workingKey))
        return sumOverWindows(workingKey, term);
    // The whole windows from the digits' sums, the four shortened ones at the end as they are.
    const std::uint32_t shortened = static_cast<std::uint32_t>(
        sumOverWindows(workingKey.substr(static_cast<std::size_t>(length - (kWindow - 1))), term));
    return static_cast<std::int32_t>(wholeWindowsKeySum(workingKey.data(), length) + shortened);
}

} // namespace cipher
