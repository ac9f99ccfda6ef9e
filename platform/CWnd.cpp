#include "platform/CWnd.h"

#include "platform/CDialog.h"
#include "platform/CWinApp.h"
#include "platform/EditControl.h"
#include "platform/MessageBox.h"
#include "platform/Widgets.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// EM_LIMITTEXT with 0 stands for the largest limit an edit control takes.
constexpr int kLargestTypingLimit = 0x7FFFFFFE;

// Widget -> window object. A member that took a control over (DDX_Control) wins over the
// dialog's own wrapper. Never destroyed: static page objects unregister at exit.
struct HandleMap
{
    QHash<const QWidget*, CWnd*> permanent;
    QHash<const QWidget*, CWnd*> temporary;
};

HandleMap& handles()
{
    static auto* map = new HandleMap;
    return *map;
}

void forgetOnDestroy(QWidget* widget)
{
    QObject::connect(widget, &QObject::destroyed, [widget] {
        handles().permanent.remove(widget);
        handles().temporary.remove(widget);
    });
}

CWnd* lookup(const QWidget* widget)
{
    if (CWnd* wnd = handles().permanent.value(widget))
        return wnd;
    return handles().temporary.value(widget);
}

// A window hidden while it holds the focus hands it to its parent, as the window manager of
// the framework does; Qt would leave it in the hidden field or pass it on to a sibling.
void handFocusToParent(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* parent = widget->parentWidget();
    if (!focus || !parent || widget->isWindow() || (focus != widget && !widget->isAncestorOf(focus)))
        return;
    if (CWnd* parentWnd = lookup(parent))
        parentWnd->SetFocus();
    else
        parent->setFocus(Qt::OtherFocusReason);
}

} // namespace

namespace platform::detail {

void registerTemporary(QWidget* widget, CWnd* wnd)
{
    handles().temporary.insert(widget, wnd);
    forgetOnDestroy(widget);
}

CWnd* lookupExact(const QWidget* widget)
{
    return lookup(widget);
}

} // namespace platform::detail

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::~CWnd()
{
    auto& map = handles();
    for (auto* table : {&map.permanent, &map.temporary}) {
        for (auto it = table->begin(); it != table->end();) {
            if (it.value() == this)
                it = table->erase(it);
            else
                ++it;
        }
    }
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CWnd::Attach(QWidget* widget, int id)
{
    if (!widget)
        return FALSE;
    m_hWnd = widget;
    m_nID = id;
    handles().permanent.insert(widget, this);
    forgetOnDestroy(widget);
    return TRUE;
}

QWidget* CWnd::Detach()
{
    QWidget* widget = m_hWnd.data();
    if (widget && handles().permanent.value(widget) == this)
        handles().permanent.remove(widget);
    m_hWnd = nullptr;
    return widget;
}

CWnd* CWnd::FromHandle(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (CWnd* wnd = lookup(w))
            return wnd;
    }
    return nullptr;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(QApplication::focusWidget());
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (QWidget* w = GetSafeHwnd()) {
        if (auto* tabs = dynamic_cast<TabControlWidget*>(w))
            tabs->bar()->setFocus(Qt::OtherFocusReason);
        else
            w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // Only a dialog has controls with numbers, and it keeps them by number.
    auto* dialog = dynamic_cast<DialogWidget*>(GetSafeHwnd());
    const CDialog* owner = dialog ? dialog->owner() : nullptr;
    QWidget* control = owner ? owner->controlWidget(id) : nullptr;
    return control ? lookup(control) : nullptr;
}

CString CWnd::GetWindowText() const
{
    QWidget* w = GetSafeHwnd();
    if (!w)
        return {};
    if (auto* edit = EditControl::fromWidget(w))
        return edit->windowText();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return w->windowTitle();
}

void CWnd::SetWindowText(const CString& text)
{
    QWidget* w = GetSafeHwnd();
    if (!w)
        return;
    if (auto* edit = EditControl::fromWidget(w))
        edit->setWindowText(text);
    else if (auto* button = qobject_cast<QPushButton*>(w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else
        w->setWindowTitle(text);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = GetSafeHwnd();
    if (!w)
        return FALSE;
    const bool wasVisible = w->isVisible();
    if (nCmdShow == SW_HIDE)
        handFocusToParent(w);
    w->setVisible(nCmdShow != SW_HIDE);
    return wasVisible ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* w = GetSafeHwnd();
    return w && w->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    QWidget* w = GetSafeHwnd();
    return w && w->isMinimized() ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (QWidget* w = GetSafeHwnd()) {
        w->setGeometry(x, y, width, height);
        if (repaint)
            w->update();
    }
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

void CWnd::GetClientRect(CRect* rect) const
{
    QWidget* w = GetSafeHwnd();
    *rect = w ? CRect{0, 0, w->width(), w->height()} : CRect{};
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* w = GetSafeHwnd();
    if (!w)
        return 0;
    switch (message) {
    case EM_SETSEL:
        if (auto* edit = EditControl::fromWidget(w))
            edit->setSelection(int(wParam), int(lParam));
        return 0;
    case EM_LIMITTEXT:
        if (auto* edit = EditControl::fromWidget(w))
            edit->setTypingLimit(wParam == 0 ? kLargestTypingLimit : int(wParam));
        return 0;
    case WM_SETICON:
        if (lParam)
            w->setWindowIcon(*reinterpret_cast<HICON>(lParam));
        return 0;
    case TCM_GETCURSEL:
        if (auto* tabs = dynamic_cast<TabControlWidget*>(w))
            return tabs->bar()->currentIndex();
        return -1;
    case TCM_SETCURSEL:
        if (auto* tabs = dynamic_cast<TabControlWidget*>(w)) {
            const int previous = tabs->bar()->currentIndex();
            const QSignalBlocker block(tabs->bar());
            if (int(wParam) < 0 || int(wParam) >= tabs->bar()->count())
                return -1;
            tabs->bar()->setCurrentIndex(int(wParam));
            return previous;
        }
        return -1;
    default:
        return 0;
    }
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type)
{
    return platform::showMessageBox(this, text, caption.isNull() ? AfxGetAppName() : caption, type);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::OnCmdMsg(UINT message, UINT code, int id, NMHDR* nmhdr, LRESULT* result)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage != message)
                continue;
            if ((message == WM_COMMAND || message == WM_NOTIFY) && (e->nCode != code || e->nID != id))
                continue;
            switch (e->nSig) {
            case AfxSig_vv:
                (this->*(e->pfn))();
                break;
            case AfxSig_vNMHDRpl: {
                LRESULT ignored = 0;
                (this->*(e->pfnNotify))(nmhdr, result ? result : &ignored);
                break;
            }
            case AfxSig_hv:
                (this->*(e->pfnIcon))();
                break;
            case AfxSig_end:
                break;
            }
            return TRUE;
        }
    }
    return FALSE;
}

// --- controls

void CEdit::SetLimitText(UINT limit)
{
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

void CButton::Click()
{
    if (auto* button = qobject_cast<QPushButton*>(GetSafeHwnd()))
        button->click();
}

int CTabCtrl::InsertItem(int item, const CString& text)
{
    QTabBar* bar = tabBar();
    if (!bar)
        return -1;
    const QSignalBlocker block(bar);
    return bar->insertTab(item, text);
}

int CTabCtrl::GetCurSel() const
{
    return int(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETCURSEL));
}

int CTabCtrl::SetCurSel(int item)
{
    return int(SendMessage(TCM_SETCURSEL, WPARAM(item)));
}

int CTabCtrl::GetItemCount() const
{
    QTabBar* bar = tabBar();
    return bar ? bar->count() : 0;
}

QTabBar* CTabCtrl::tabBar() const
{
    auto* tabs = dynamic_cast<TabControlWidget*>(GetSafeHwnd());
    return tabs ? tabs->bar() : nullptr;
}
