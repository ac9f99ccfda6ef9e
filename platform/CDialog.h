#pragma once

#include "platform/CObject.h"
#include "platform/CWnd.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageMap.h"
#include "platform/Win.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

class CDataExchange;

// A dialog made from its template: modeless as a child (a page) or modal as a window of its own.
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modeless: creates the dialog's widget and controls as a child of parent, runs OnInitDialog.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Modal: creates a top-level window, runs it until EndDialog, destroys it; the result of
    // EndDialog, or -1 when the window cannot be created.
    INT_PTR DoModal();
    void EndDialog(int result);
    void DestroyWindow();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void OnOK();
    virtual void OnCancel();

    // The dialog manager's keyboard: Tab between tab stops, Enter, Escape.
    BOOL PreTranslateMessage(MSG* msg) override;
    void NextDlgCtrl(bool previous = false);

    UINT templateId() const { return m_nIDTemplate; }
    const DlgTemplate* dialogTemplate() const { return m_template; }
    // Converts dialog units of this dialog's font into pixels.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

    // The dialog keeps its controls by number: every lookup is one step.
    QWidget* controlWidget(int id) const override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    QWidget* createControl(const DlgItemTemplate& item, QWidget* parent);
    QWidget* createWindow(QWidget* parentWidget, bool child);
    void notifyCommand(int id, UINT code);
    bool contains(QWidget* widget) const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    const DlgTemplate* m_template = nullptr;
    int m_baseX = 0;
    int m_baseY = 0;
    int m_nModalResult = 0;
    bool m_modal = false;
    // Window objects of the controls until a member takes one over (DDX_Control).
    std::vector<std::unique_ptr<CWnd>> m_controls;
    // The controls' widgets by number, made with the controls.
    std::unordered_map<int, QPointer<QWidget>> m_controlsById;
    std::vector<QWidget*> m_tabOrder;
};
