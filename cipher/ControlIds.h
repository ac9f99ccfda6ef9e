#pragma once

#include <array>

// Control numbers of the key-grid pages, shared by the pages and the commands that read them: every command
// finds its fields by these numbers.

inline constexpr int IDC_RUN = 1001;         // "加密" / "解密"
inline constexpr int IDC_COPY_RESULT = 1002; // "复制"
inline constexpr int IDC_RUNE_KEY = 1075;
inline constexpr int IDC_RESULT_TEXT = 1076;
inline constexpr int IDC_INPUT_TEXT = 1077;
inline constexpr int IDC_CLEAR_GRID = 1099; // "清空象文"; why cell C-C is 1153

// The 72 grid cells in cell order (row letter, column letter) with their cell positions, a row to a line.
// clang-format off
#define KEY_GRID_CELLS(X)                                                                                              \
    X(AA, 0) X(AB, 1) X(AC, 2) X(AD, 3) X(AE, 4) X(AF, 5) X(AG, 6) X(AH, 7)                                            \
    X(BA, 8) X(BB, 9) X(BC, 10) X(BD, 11) X(BE, 12) X(BF, 13) X(BG, 14) X(BH, 15)                                      \
    X(CA, 16) X(CB, 17) X(CC, 18) X(CD, 19) X(CE, 20) X(CF, 21) X(CG, 22) X(CH, 23)                                    \
    X(DA, 24) X(DB, 25) X(DC, 26) X(DD, 27) X(DE, 28) X(DF, 29) X(DG, 30) X(DH, 31)                                    \
    X(EA, 32) X(EB, 33) X(EC, 34) X(ED, 35) X(EE, 36) X(EF, 37) X(EG, 38) X(EH, 39)                                    \
    X(FA, 40) X(FB, 41) X(FC, 42) X(FD, 43) X(FE, 44) X(FF, 45) X(FG, 46) X(FH, 47)                                    \
    X(GA, 48) X(GB, 49) X(GC, 50) X(GD, 51) X(GE, 52) X(GF, 53) X(GG, 54) X(GH, 55)                                    \
    X(HA, 56) X(HB, 57) X(HC, 58) X(HD, 59) X(HE, 60) X(HF, 61) X(HG, 62) X(HH, 63)                                    \
    X(IA, 64) X(IB, 65) X(IC, 66) X(ID, 67) X(IE, 68) X(IF, 69) X(IG, 70) X(IH, 71)
// clang-format on

namespace ids {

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

// IDC_CELL_AA (1081) ... IDC_CELL_IH (1152), with IDC_CELL_CC = 1153.
#define KEY_GRID_DEFINE_CELL_ID(name, k) inline constexpr int IDC_CELL_##name = ids::cellControl(k);
KEY_GRID_CELLS(KEY_GRID_DEFINE_CELL_ID)
#undef KEY_GRID_DEFINE_CELL_ID
static_assert(IDC_CELL_AA == 1081 && IDC_CELL_CB == 1098 && IDC_CELL_CD == 1100 && IDC_CELL_CC == 1153 &&
              IDC_CELL_IH == 1152);
