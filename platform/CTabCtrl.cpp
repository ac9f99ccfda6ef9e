/*
 * Tab control calls read and change the QTabBar inside a TabControlWidget; without that widget
 * they answer 0 or -1.
 */
#include "platform/CTabCtrl.h"

#include "platform/TabControlWidget.h"

#include <QSignalBlocker>
#include <QTabBar>

int CTabCtrl::InsertItem(int item, const CString& text)
{
    QTabBar* bar = tabBar();
    if (!bar)
        return -1;
    // Inserting the first tab makes it current, and blocking the bar's signals keeps that from
    // being reported to handlers.
    const QSignalBlocker block(bar);
    return bar->insertTab(item, text);
}

int CTabCtrl::GetCurSel() const
{
    // What TCM_GETCURSEL answers: 0 without a window, -1 from a window that is no tab control.
    if (!GetSafeHwnd())
        return 0;
    const QTabBar* bar = tabBar();
    return bar ? bar->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int item)
{
    // SendMessage answers the previous selection, or -1 for an index outside the tabs.
    return int(SendMessage(TCM_SETCURSEL, WPARAM(item)));
}

int CTabCtrl::GetItemCount() const
{
    const QTabBar* bar = tabBar();
    return bar ? bar->count() : 0;
}

QTabBar* CTabCtrl::tabBar() const
{
    auto* tabs = dynamic_cast<TabControlWidget*>(GetSafeHwnd());
    return tabs ? tabs->bar() : nullptr;
}
