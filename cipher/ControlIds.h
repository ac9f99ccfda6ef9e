#pragma once

#include <array>

// Control numbers of the key-grid pages, shared by the pages and the commands that read them.
namespace ids {

inline constexpr int kRun = 1001;         // "加密" / "解密"
inline constexpr int kCopyResult = 1002;  // "复制"
inline constexpr int kRuneKey = 1075;
inline constexpr int kResultText = 1076;
inline constexpr int kInputText = 1077;
inline constexpr int kClearGrid = 1099;   // "清空象文"; why cell C-C is 1153

inline constexpr int kCellCount = 72;
inline constexpr int kGridColumns = 8;

// Control number of the cell at cell position k (8 * row + column): 1081 + k, except C-C.
constexpr int cellControl(int k)
{
    return k == 18 ? 1153 : 1081 + k;
}

inline constexpr std::array<int, kCellCount> kCellControls = [] {
    std::array<int, kCellCount> a{};
    for (int k = 0; k < kCellCount; ++k)
        a[k] = cellControl(k);
    return a;
}();

// Typing limit of the cell at position k: row I takes one digit more.
constexpr int cellTypingLimit(int k)
{
    return k >= 64 ? 9 : 8;
}

inline constexpr int kRuneKeyLimit = 10240;

} // namespace ids
