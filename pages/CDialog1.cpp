#include "CDialog1.h"

#include "DialogPageServices.h"
#include "EditControl.h"
#include "EncryptCommand.h"
#include "Resource.h"

#include "BuildConfig.h"

BEGIN_MESSAGE_MAP(CDialog1, CDialogEx)
    ON_BN_CLICKED(ids::kRun, &CDialog1::OnBnClickedEncrypt)
    KEY_GRID_PAGE_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

CDialog1::CDialog1(CWnd* parent) : KeyGridPage(IDD_ENCRYPT_PAGE, parent)
{
}

void CDialog1::OnBnClickedEncrypt()
{
    DialogPageServices page(*this);
    cipher::RunEncrypt(page, buildconfig::kKeySuffix);
    // The result field shows its final text when the command returns, not a turn of the event loop later.
    EditControl::flushAllDeferred();
}
