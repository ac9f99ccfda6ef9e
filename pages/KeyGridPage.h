#pragma once

#include "cipher/ControlIds.h"
#include "cipher/PageServices.h"
#include "platform/CDialogEx.h"
#include "platform/CEdit.h"
#include "platform/MessageMap.h"
#include "platform/Win.h"

#include <array>
#include <string_view>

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
    // One change handler per cell, made from the cell list: OnEnChangeCellAA, OnEnChangeCellAB, ...
    // OnEnChangeCellAH, OnEnChangeCellBA, ... OnEnChangeCellIH (row letter, then column letter).
#define KEY_GRID_DECLARE_CELL_HANDLER(name, k)                                                                         \
    void OnEnChangeCell##name()                                                                                        \
    {                                                                                                                  \
        filterCell(k);                                                                                                 \
    }
    KEY_GRID_CELLS(KEY_GRID_DECLARE_CELL_HANDLER)
#undef KEY_GRID_DECLARE_CELL_HANDLER

    void OnBnClickedClearGrid();
    void OnBnClickedCopyResult();

    // Button 1001: runs the page's command on its fields with the build's key suffix.
    using Command = void (*)(cipher::PageServices& page, std::string_view suffix);
    void runCommand(Command command);

private:
    void filterCell(int k);
    void pasteGlyphText();
    int focusedCell() const;
};

#define KEY_GRID_CELL_ENTRY(name, k) ON_EN_CHANGE(IDC_CELL_##name, &ThisClass::OnEnChangeCell##name)

// The 75 message map entries the two pages share; each page puts its own entry for button 1001 before them.
#define KEY_GRID_PAGE_MESSAGE_ENTRIES()                                                                                \
    ON_EN_CHANGE(IDC_RUNE_KEY, &ThisClass::OnEnChangeRuneKey)                                                          \
    KEY_GRID_CELLS(KEY_GRID_CELL_ENTRY)                                                                                \
    ON_BN_CLICKED(IDC_CLEAR_GRID, &ThisClass::OnBnClickedClearGrid)                                                    \
    ON_BN_CLICKED(IDC_COPY_RESULT, &ThisClass::OnBnClickedCopyResult)
