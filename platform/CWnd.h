#pragma once

#include "platform/CObject.h"
#include "platform/MessageMap.h"
#include "platform/Win.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// A window object, separate from its widget: it can exist before QApplication does and
// outlive its widget. Commands reach controls through it by control number.
class CWnd : public CObject
{
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    QWidget* GetSafeHwnd() const { return m_hWnd.data(); }
    operator HWND() const { return m_hWnd.data(); }

    // Binds this object to an existing widget; the widget's later lookups find this object.
    BOOL Attach(QWidget* widget, int id);
    // Binds this object to a control's widget until another object is attached to it: what a dialog makes for
    // each of its controls.
    void attachStandIn(QWidget* widget, int id);
    QWidget* Detach();

    static CWnd* FromHandle(QWidget* widget);
    static CWnd* GetFocus();
    CWnd* SetFocus();

    int GetDlgCtrlID() const { return m_nID; }
    CWnd* GetDlgItem(int id) const;
    // The widget of this window's control by number; nullptr when there is none. Only a dialog has controls.
    virtual QWidget* controlWidget(int id) const;

    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const { return int(GetWindowText().size()); }
    void SetWindowText(const CString& text);

    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    void GetClientRect(CRect* rect) const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The one way our windows show a message. A null caption shows the application's name.
    int MessageBox(const CString& text, const CString& caption = CString(), UINT type = MB_OK);

    // Keys before dispatch: TRUE swallows the message.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Routes a notification through the message maps; TRUE when a handler took it.
    BOOL OnCmdMsg(UINT message, UINT code, int id, NMHDR* nmhdr = nullptr, LRESULT* result = nullptr);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The widget and its control number, set when it is created or attached.
    QPointer<QWidget> m_hWnd;
    int m_nID = 0;
};
