/*
 * Moves values between a dialog's members and its controls in the direction the record gives, and
 * binds control objects to their widgets. A failed length check marks the record rather than
 * stopping the exchange.
 */
#include "platform/CDataExchange.h"

#include "platform/CWnd.h"

CWnd* CDataExchange::PrepareCtrl(int id)
{
    // Kept so that DDV_MaxChars, which gets only the value, finds the control of the DDX call just
    // before it.
    m_idLastControl = id;
    return m_pDlgWnd->GetDlgItem(id);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else if (control->GetWindowText() != value)
        control->SetWindowText(value);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.size() > maxChars) {
            pDX->m_pDlgWnd->MessageBox(QStringLiteral("请输入不超过 %1 个字符。").arg(maxChars), CString(), MB_OK);
            pDX->Fail();
        }
        return;
    }
    if (CWnd* control = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl))
        control->SendMessage(EM_LIMITTEXT, WPARAM(maxChars));
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.GetSafeHwnd())
        return;
    if (QWidget* widget = pDX->m_pDlgWnd->controlWidget(id))
        control.Attach(widget, id);
}
