/*
 * Window objects over Qt widgets: a handle map ties widgets to their CWnd, and lookups walk up the
 * parent chain. Text, visibility and geometry calls act by the widget's kind. SendMessage turns
 * the few messages used into direct calls on edit and tab widgets. OnCmdMsg dispatches through the
 * chain of message maps from the most derived class to its bases.
 */
#include "platform/CWnd.h"

#include "platform/CWinApp.h"
#include "platform/EditControl.h"
#include "platform/HandleMap.h"
#include "platform/MessageBox.h"
#include "platform/TabControlWidget.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

// EM_LIMITTEXT with 0 stands for the largest limit an edit control takes.
constexpr int kLargestTypingLimit = 0x7FFFFFFE;

// A window hidden while it holds the focus hands it to its parent, as the window manager of
// the framework does; Qt would leave it in the hidden field or pass it on to a sibling.
void handFocusToParent(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* parent = widget->parentWidget();
    // Acts only when the hidden widget holds the focus or contains it, and never for a top-level
    // window.
    if (!focus || !parent || widget->isWindow() || (focus != widget && !widget->isAncestorOf(focus)))
        return;
    // Going through the parent's window object lets a tab control give the focus to its tab bar.
    if (CWnd* parentWnd = platform::handles::lookup(parent))
        parentWnd->SetFocus();
    else
        parent->setFocus(Qt::OtherFocusReason);
}

} // namespace

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::~CWnd()
{
    // Widgets can outlive their window object, so the handle map is told that this one is ending.
    platform::handles::forget(this);
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    // The base map holds only the end marker and has no base, so the chain in OnCmdMsg stops here.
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
    // m_hWnd is a QPointer, so it reads as null once the widget is destroyed.
    m_hWnd = widget;
    m_nID = id;
    platform::handles::attach(widget, this);
    return TRUE;
}

void CWnd::attachStandIn(QWidget* widget, int id)
{
    m_hWnd = widget;
    m_nID = id;
    platform::handles::attachStandIn(widget, this);
}

QWidget* CWnd::Detach()
{
    QWidget* widget = m_hWnd.data();
    if (widget)
        platform::handles::detach(widget, this);
    m_hWnd = nullptr;
    return widget;
}

CWnd* CWnd::FromHandle(QWidget* widget)
{
    // Walks up from the widget, so a widget without an object of its own resolves to its nearest
    // ancestor's.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (CWnd* wnd = platform::handles::lookup(w))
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
    // The focus is looked up before it changes, so the answer is the window that had it.
    CWnd* previous = GetFocus();
    if (QWidget* w = GetSafeHwnd()) {
        // For a tab control the focus goes to its tab bar rather than to the container.
        if (auto* tabs = dynamic_cast<TabControlWidget*>(w))
            tabs->bar()->setFocus(Qt::OtherFocusReason);
        else
            w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    QWidget* control = controlWidget(id);
    return control ? platform::handles::lookup(control) : nullptr;
}

QWidget* CWnd::controlWidget(int) const
{
    return nullptr;
}

CString CWnd::GetWindowText() const
{
    QWidget* w = GetSafeHwnd();
    if (!w)
        return {};
    // Checked in order edit, button, label; any other widget uses its window title, as a dialog
    // does for its caption.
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
    // The focus is handed on before hiding, while the widget still has it.
    if (nCmdShow == SW_HIDE)
        handFocusToParent(w);
    w->setVisible(nCmdShow != SW_HIDE);
    // Answers whether the widget was visible before the call, not whether the call succeeded.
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
        // lParam carries an HICON, a pointer to a QIcon such as LoadIcon returns; 0 leaves the
        // icon as it is.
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
            // Signals are blocked so a selection set from code does not reach selection handlers.
            const QSignalBlocker block(tabs->bar());
            // With 3 tabs, index 3 or -1 answers -1 and keeps the selection; index 1 selects it
            // and answers the old index.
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
    // Only a null caption is replaced; an empty caption that is not null is shown as it is.
    return platform::showMessageBox(this, GetSafeHwnd(), text, caption.isNull() ? AfxGetAppName() : caption, type);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::OnCmdMsg(UINT message, UINT code, int id, NMHDR* nmhdr, LRESULT* result)
{
    // The most derived map is searched first, then each base through pfnGetBaseMap, so a derived
    // handler hides a base one.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage != message)
                continue;
            // Commands and notifications must also match code and control number; other messages,
            // such as WM_PAINT, match on the message alone.
            if ((message == WM_COMMAND || message == WM_NOTIFY) && (e->nCode != code || e->nID != id))
                continue;
            switch (e->nSig) {
            case AfxSig_vv:
                (this->*(e->pfn))();
                break;
            case AfxSig_vNMHDRpl: {
                // Handlers always get a result pointer; without one from the caller they write to
                // a local that is dropped.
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
            // The first matching entry ends the search, so only one handler runs.
            return TRUE;
        }
    }
    return FALSE;
}
