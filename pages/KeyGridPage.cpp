#include "pages/KeyGridPage.h"

#include "config/BuildConfig.h"
#include "pagecommon/PageCommands.h"
#include "pages/DialogPageServices.h"
#include "platform/CDataExchange.h"
#include "platform/Clipboard.h"
#include "platform/KeyRouter.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>

// The commands answer message boxes in the window framework's own values.
static_assert(cipher::kMbOk == MB_OK && cipher::kIdOk == IDOK);

namespace {

// The place of cell k in the page's arrays of cells.
constexpr std::size_t cellIndex(int k)
{
    return static_cast<std::size_t>(k);
}

} // namespace

KeyGridPage::KeyGridPage(UINT templateId, CWnd* parent) : CDialogEx(templateId, parent)
{
}

void KeyGridPage::DoDataExchange(CDataExchange* pDX)
{
    for (int k = 0; k < ids::kCellCount; ++k) {
        DDX_Text(pDX, ids::cellControl(k), m_strCell[cellIndex(k)]);
        DDV_MaxChars(pDX, m_strCell[cellIndex(k)], ids::cellTypingLimit(k));
    }
    DDX_Text(pDX, IDC_RUNE_KEY, m_strRuneKey);
    DDV_MaxChars(pDX, m_strRuneKey, ids::kRuneKeyLimit);
    for (int k = 0; k < ids::kCellCount; ++k)
        DDX_Control(pDX, ids::cellControl(k), m_editCell[cellIndex(k)]);
}

BOOL KeyGridPage::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == 'V' && GetAsyncKeyState(int(VK_CONTROL)) != 0)
        pasteGlyphText();
    // Nothing on this page answers to Enter or Escape: no button is pressed, no line is started in a field
    // and the page does not close.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    // The Ctrl+V key-down goes on: the focused cell, emptied below, then pastes the first code itself.
    return CDialogEx::PreTranslateMessage(msg);
}

void KeyGridPage::pasteGlyphText()
{
    CString text = platform::readClipboardText().value_or(CString());
    // A longer text is cut to its first 8999 characters rather than refused, so Ctrl+V still does what it does
    // for any other text: the pieces in that part are placed and the rest is dropped. A glyph text for the whole
    // grid is far shorter. Should the cut split a surrogate pair, its half ends that piece and the cell's digit
    // filter removes it.
    if (text.size() > kPasteLimit)
        text.truncate(kPasteLimit);

    const int k = focusedCell();
    if (k < 0)
        return;
    // Runs of "-" separate like one; "-" at either end gives no piece.
    const QStringList pieces = text.split(u'-', Qt::SkipEmptyParts);
    // Placing stops at the last cell and never wraps to the first.
    const int placed = int(std::min<qsizetype>(pieces.size(), ids::kCellCount - k));
    for (int i = 0; i < placed; ++i) {
        // Written whole: the typing limit is not the program's. The cell's digit filter still cuts the piece.
        m_editCell[cellIndex(k + i)].SetWindowText(pieces.at(i));
    }
    m_editCell[cellIndex(k)].SetWindowText(CString());
}

int KeyGridPage::focusedCell() const
{
    const CWnd* focus = CWnd::GetFocus();
    if (!focus)
        return -1;
    for (int k = 0; k < ids::kCellCount; ++k) {
        if (GetDlgItem(ids::cellControl(k)) == focus)
            return k;
    }
    return -1;
}

void KeyGridPage::OnEnChangeRuneKey()
{
    FilterDigits(this, IDC_RUNE_KEY, u'1');
}

void KeyGridPage::filterCell(int k)
{
    FilterDigits(this, ids::cellControl(k), u'0');
}

void KeyGridPage::OnBnClickedClearGrid()
{
    if (MessageBox(QStringLiteral("确认清空象文？"), messageCaption(), MB_OKCANCEL) != IDOK)
        return;
    for (CEdit& cell : m_editCell)
        cell.SetWindowText(CString());
}

void KeyGridPage::OnBnClickedCopyResult()
{
    // No caption: the confirmation carries the application's name.
    ClipboardCopy(this, IDC_RESULT_TEXT, CString());
}

void KeyGridPage::runCommand(Command command)
{
    // The result field shows its final text when the command returns: the services show it as they end.
    DialogPageServices page(*this);
    command(page, buildconfig::kKeySuffix);
}
