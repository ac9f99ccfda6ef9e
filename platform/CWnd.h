#pragma once

#include "platform/CObject.h"
#include "platform/MessageMap.h"
#include "platform/Win.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QTabBar;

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
    QWidget* Detach();

    static CWnd* FromHandle(QWidget* widget);
    static CWnd* GetFocus();
    CWnd* SetFocus();

    int GetDlgCtrlID() const { return m_nID; }
    CWnd* GetDlgItem(int id) const;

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

    friend class CDialog;
};

// Key state as the key that is being routed has it (falls back to the keyboard's state).
short GetAsyncKeyState(int vk);

class CEdit : public CWnd
{
public:
    void SetLimitText(UINT limit);
    void LimitText(int limit) { SetLimitText(UINT(limit)); }
    UINT GetLimitText() const;
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const;
    void Paste();
};

class CButton : public CWnd
{
public:
    // As a click of the user: the parent's handler runs.
    void Click();
};

class CStatic : public CWnd
{
};

class CTabCtrl : public CWnd
{
public:
    int InsertItem(int item, const CString& text);
    int GetCurSel() const;
    int SetCurSel(int item);
    int GetItemCount() const;
    QTabBar* tabBar() const;
};
