#include "pages/CDialog1.h"

#include "pages/DialogPageServices.h"
#include "platform/EditControl.h"
#include "cipher/EncryptCommand.h"
#include "res/Resource.h"

#include "config/BuildConfig.h"

BEGIN_MESSAGE_MAP(CDialog1, CDialogEx)
    ON_BN_CLICKED(IDC_RUN, &CDialog1::OnBnClickedEncrypt)
    KEY_GRID_PAGE_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

CDialog1::CDialog1(CWnd* parent) : KeyGridPage(IDD_ENCRYPT_PAGE, parent)
{
}

void CDialog1::OnBnClickedEncrypt()
{
    DialogPageServices page(*this);
    cipher::runEncrypt(page, buildconfig::kKeySuffix);
    // The result field shows its final text when the command returns, not a turn of the event loop later.
    EditControl::flushAllDeferred();
}
