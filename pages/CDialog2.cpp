/*
 * Joins button IDC_RUN to the decrypt command and adds the shared key-grid entries; everything
 * else comes from KeyGridPage.
 */
#include "pages/CDialog2.h"

#include "cipher/DecryptCommand.h"
#include "res/Resource.h"

IMPLEMENT_DYNAMIC(CDialog2, CDialogEx)

BEGIN_MESSAGE_MAP(CDialog2, CDialogEx)
    ON_BN_CLICKED(IDC_RUN, &CDialog2::OnBnClickedDecrypt)
    KEY_GRID_PAGE_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

CDialog2::CDialog2(CWnd* parent) : KeyGridPage(IDD_DECRYPT_PAGE, parent)
{
}

void CDialog2::OnBnClickedDecrypt()
{
    runCommand(&cipher::runDecrypt);
}
