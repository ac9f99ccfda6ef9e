/*
 * Edit control calls: the setters go through SendMessage, while the getters and Paste use the
 * EditControl found from the widget and give zeros or do nothing without one.
 */
#include "platform/CEdit.h"

#include "platform/EditControl.h"

#include <tuple>

void CEdit::SetLimitText(UINT limit)
{
    // A limit of 0 becomes the largest limit in SendMessage.
    SendMessage(EM_LIMITTEXT, limit, 0);
}

UINT CEdit::GetLimitText() const
{
    auto* edit = EditControl::fromWidget(GetSafeHwnd());
    return edit ? UINT(edit->typingLimit()) : 0;
}

void CEdit::SetSel(int start, int end)
{
    SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (auto* edit = EditControl::fromWidget(GetSafeHwnd()))
        std::tie(start, end) = edit->selection();
}

void CEdit::Paste()
{
    if (auto* edit = EditControl::fromWidget(GetSafeHwnd()))
        edit->pasteClipboard();
}
