/*
 * The record that one UpdateData call hands to DoDataExchange: its direction, the dialog, the
 * number of the control last prepared, and whether any check failed.
 */
#pragma once

#include "platform/Win.h"

class CWnd;

// The data exchange record: loading (program -> controls) or saving (controls -> program).
class CDataExchange
{
public:
    CDataExchange(CWnd* dlg, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}
    CWnd* PrepareCtrl(int id);
    // Only marks the failure; the exchange goes on.
    void Fail() { m_failed = true; }
    bool failed() const { return m_failed; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;

private:
    bool m_failed = false;
};

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
