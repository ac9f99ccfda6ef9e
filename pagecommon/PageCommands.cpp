/*
 * Helpers the pages run on a control found by number: a digit filter for change handlers, and a
 * copy command that confirms through a message box. A missing field makes the filter do nothing
 * and makes the copy write an empty text.
 */
#include "pagecommon/PageCommands.h"

#include "cipher/CommandMessages.h"
#include "platform/Clipboard.h"

QString messageCaption()
{
    return QString::fromStdU16String(std::u16string(cipher::kMessageCaption));
}

void FilterDigits(CWnd* page, int controlId, char16_t lowestDigit)
{
    CWnd* field = page->GetDlgItem(controlId);
    if (!field)
        return;
    const CString text = field->GetWindowText();
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text.at(i).unicode();
        // Only the ASCII digits in range pass: full-width digits and CJK characters are cut too.
        if (c < lowestDigit || c > u'9') {
            // Example: with lowest digit '1', the text "1203" stops at i = 2 on '0', keeps "12"
            // and puts the caret at 2.
            field->SetWindowText(text.left(i));
            field->SendMessage(EM_SETSEL, WPARAM(i), LPARAM(i));
            return;
        }
    }
}

void ClipboardCopy(CWnd* page, int controlId, const CString& caption)
{
    CWnd* field = page->GetDlgItem(controlId);
    const CString text = field ? field->GetWindowText() : CString();
    if (!platform::writeClipboardText(text))
        return;
    page->MessageBox(QStringLiteral("复制成功"), caption, MB_OK);
}
