#pragma once

#include "platform/CWnd.h"
#include "platform/Win.h"

class QTabBar;

// The window object of a tab control: the strip of tabs and the frame around the pages below it.
class CTabCtrl : public CWnd
{
public:
    int InsertItem(int item, const CString& text);
    int GetCurSel() const;
    int SetCurSel(int item);
    int GetItemCount() const;
    QTabBar* tabBar() const;
};
