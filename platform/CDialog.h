#pragma once

#include "platform/CWnd.h"
#include "platform/DialogTemplate.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CDialog;

// The data exchange record: loading (program -> controls) or saving (controls -> program).
class CDataExchange
{
public:
    CDataExchange(CDialog* dlg, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}
    CWnd* PrepareCtrl(int id);
    void Fail() { m_failed = true; }
    bool failed() const { return m_failed; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;

private:
    bool m_failed = false;
};

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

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

protected:
    DECLARE_MESSAGE_MAP()

public:
    // The widget of a control of this dialog by number; nullptr when there is none.
    QWidget* controlWidget(int id) const;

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
    // The controls' widgets by number, made with the controls: every lookup by number is one step.
    std::unordered_map<int, QPointer<QWidget>> m_controlsById;
    std::vector<QWidget*> m_tabOrder;

    friend class CDataExchange;
    friend class CWnd;
};

class CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)

public:
    using CDialog::CDialog;
};

// Controls named by a class id in a template (ActiveX). Without the container enabled or a
// factory for the class id, such a control cannot be created, and nor can its dialog.
using ControlFactory = std::function<QWidget*(QWidget* parent)>;
void AfxEnableControlContainer();

namespace platform {

bool controlContainerEnabled();
void registerControlClass(const QString& classId, ControlFactory factory);

// Dialog templates and icon groups, registered by the resources.
void registerDialogTemplate(const DlgTemplate* dlgTemplate);
void registerIconGroup(int id, const QStringList& files);
QStringList iconGroupFiles(int id);

} // namespace platform
