#pragma once

#include "cipher/ControlIds.h"
#include "cipher/PageServices.h"
#include "tests/cipher/MapPage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Expectations are worked out here the long way, in 64-bit integers, apart from the engine's own text-based code.
namespace ciphertest {

inline constexpr char kSuffix[] = "314159265";

// The low 32 bits of an exact value, read as a signed number.
constexpr std::int32_t wrap32(std::int64_t exact)
{
    const std::int64_t low = exact & 0xFFFFFFFFLL;
    return static_cast<std::int32_t>(low >= 0x80000000LL ? low - 0x100000000LL : low);
}

// The nine-character cut by the ranges of its input rather than by text.
constexpr std::int32_t cutByRange(std::int32_t x)
{
    const std::int64_t v = x;
    if (v >= 1000000000)
        return static_cast<std::int32_t>(v % 1000000000);
    if (v <= -100000000)
        return static_cast<std::int32_t>(-v % 1000000000);
    return x;
}

// Control numbers of the 72 cells in cell order, written out: 1081-1098, 1153 for C-C, 1100-1152.
inline std::array<int, 72> cellControlsInOrder()
{
    std::array<int, 72> controls{};
    int next = 1081;
    for (int& control : controls) {
        if (next == 1099) {
            control = 1153;
            next = 1100;
            continue;
        }
        control = next++;
    }
    return controls;
}

// What a command reads, in this order: the 72 cells in cell order, the rune key, then the input field as often as
// given. Nothing else, whether the command is refused or works its units: the units read nothing from the page.
inline std::vector<int> expectedReads(std::size_t inputReads)
{
    const std::array<int, 72> cells = cellControlsInOrder();
    std::vector<int> reads(cells.begin(), cells.end());
    reads.push_back(IDC_RUNE_KEY);
    reads.insert(reads.end(), inputReads, IDC_INPUT_TEXT);
    return reads;
}

// A page with the given key and input; every cell empty unless set afterwards.
inline MapPage makePage(const std::u16string& runeKey, const std::u16string& input, bool keepWrittenTexts = false)
{
    MapPage page(keepWrittenTexts);
    for (const int control : cellControlsInOrder())
        page.setText(control, u"");
    page.setText(IDC_RUNE_KEY, runeKey);
    page.setText(IDC_INPUT_TEXT, input);
    return page;
}

// The command showed exactly this one message, with the program's caption and an OK button.
inline void expectOneMessage(const MapPage& page, const std::u16string& text)
{
    ASSERT_EQ(page.messages().size(), 1U);
    EXPECT_EQ(page.messages()[0].text, text);
    EXPECT_EQ(page.messages()[0].caption, u"Qirna Ruvi");
    EXPECT_EQ(page.messages()[0].type, cipher::kMbOk);
}

} // namespace ciphertest
