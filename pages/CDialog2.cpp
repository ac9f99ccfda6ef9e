#include "pages/CDialog2.h"

#include "cipher/DecryptCommand.h"
#include "pages/DialogPageServices.h"
#include "platform/EditControl.h"
#include "res/Resource.h"

#include "config/BuildConfig.h"

BEGIN_MESSAGE_MAP(CDialog2, CDialogEx)
    ON_BN_CLICKED(IDC_RUN, &CDialog2::OnBnClickedDecrypt)
    KEY_GRID_PAGE_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

CDialog2::CDialog2(CWnd* parent) : KeyGridPage(IDD_DECRYPT_PAGE, parent)
{
}

void CDialog2::OnBnClickedDecrypt()
{
    DialogPageServices page(*this);
    cipher::runDecrypt(page, buildconfig::kKeySuffix);
    // The result field shows its final text when the command returns, not a turn of the event loop later.
    EditControl::flushAllDeferred();
}
