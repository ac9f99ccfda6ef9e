#include "CDialog2.h"

#include "DecryptCommand.h"
#include "DialogPageServices.h"
#include "EditControl.h"
#include "Resource.h"

#include "BuildConfig.h"

BEGIN_MESSAGE_MAP(CDialog2, CDialogEx)
    ON_BN_CLICKED(ids::kRun, &CDialog2::OnBnClickedDecrypt)
    KEY_GRID_PAGE_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

CDialog2::CDialog2(CWnd* parent) : KeyGridPage(IDD_DECRYPT_PAGE, parent)
{
}

void CDialog2::OnBnClickedDecrypt()
{
    DialogPageServices page(*this);
    cipher::RunDecrypt(page, buildconfig::kKeySuffix);
    // The result field shows its final text when the command returns, not a turn of the event loop later.
    EditControl::flushAllDeferred();
}
