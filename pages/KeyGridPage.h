#pragma once

#include "CDialog.h"
#include "ControlIds.h"

#include <array>

// The 72 grid cells in cell order, by row and column letter and cell position.
#define KEY_GRID_CELLS(X)                                                                                            \
    X(AA, 0) X(AB, 1) X(AC, 2) X(AD, 3) X(AE, 4) X(AF, 5) X(AG, 6) X(AH, 7)                                          \
    X(BA, 8) X(BB, 9) X(BC, 10) X(BD, 11) X(BE, 12) X(BF, 13) X(BG, 14) X(BH, 15)                                    \
    X(CA, 16) X(CB, 17) X(CC, 18) X(CD, 19) X(CE, 20) X(CF, 21) X(CG, 22) X(CH, 23)                                  \
    X(DA, 24) X(DB, 25) X(DC, 26) X(DD, 27) X(DE, 28) X(DF, 29) X(DG, 30) X(DH, 31)                                  \
    X(EA, 32) X(EB, 33) X(EC, 34) X(ED, 35) X(EE, 36) X(EF, 37) X(EG, 38) X(EH, 39)                                  \
    X(FA, 40) X(FB, 41) X(FC, 42) X(FD, 43) X(FE, 44) X(FF, 45) X(FG, 46) X(FH, 47)                                  \
    X(GA, 48) X(GB, 49) X(GC, 50) X(GD, 51) X(GE, 52) X(GF, 53) X(GG, 54) X(GH, 55)                                  \
    X(HA, 56) X(HB, 57) X(HC, 58) X(HD, 59) X(HE, 60) X(HF, 61) X(HG, 62) X(HH, 63)                                  \
    X(IA, 64) X(IB, 65) X(IC, 66) X(ID, 67) X(IE, 68) X(IF, 69) X(IG, 70) X(IH, 71)

// The one page design behind the encryption page (CDialog1) and the decryption page (CDialog2): both have the
// same members, data exchange, key handling and handlers, and differ only in their template and in button 1001.
// The page's controls are its data; every command reads and writes them by control number.
class KeyGridPage : public CDialogEx
{
public:
    // Keys before dispatch: Ctrl+V in a grid cell spreads a glyph text over the grid; Enter and Escape are
    // swallowed.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Data-exchange values; the exchange only ever loads them, so they stay empty.
    std::array<CString, ids::kCellCount> m_strCell;
    CString m_strRuneKey;
    // The cell controls, bound in cell order when the page initialises.
    std::array<CEdit, ids::kCellCount> m_editCell;

    // The paste reads at most this much of the clipboard.
    static constexpr qsizetype kPasteLimit = 8999;

protected:
    KeyGridPage(UINT templateId, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;

    // Digit filters: 1-9 for the rune key, 0-9 for every cell.
    void OnEnChangeRuneKey();
#define KEY_GRID_DECLARE_CELL_HANDLER(name, k)                                                                       \
    void OnEnChangeCell##name() { filterCell(k); }
    KEY_GRID_CELLS(KEY_GRID_DECLARE_CELL_HANDLER)
#undef KEY_GRID_DECLARE_CELL_HANDLER

    void OnBnClickedClearGrid();
    void OnBnClickedCopyResult();

private:
    void filterCell(int k);
    void pasteGlyphText();
    int focusedCell() const;
};

#define KEY_GRID_CELL_ENTRY(name, k) ON_EN_CHANGE(ids::cellControl(k), &ThisClass::OnEnChangeCell##name)

// The 75 message map entries the two pages share; each page puts its own entry for button 1001 before them.
#define KEY_GRID_PAGE_MESSAGE_ENTRIES()                                                                              \
    ON_EN_CHANGE(ids::kRuneKey, &ThisClass::OnEnChangeRuneKey)                                                       \
    KEY_GRID_CELLS(KEY_GRID_CELL_ENTRY)                                                                              \
    ON_BN_CLICKED(ids::kClearGrid, &ThisClass::OnBnClickedClearGrid)                                                 \
    ON_BN_CLICKED(ids::kCopyResult, &ThisClass::OnBnClickedCopyResult)
