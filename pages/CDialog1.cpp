/*
 * Joins button IDC_RUN to the encrypt command and adds the shared key-grid entries; everything
 * else comes from KeyGridPage.
 */
#include "pages/CDialog1.h"

#include "cipher/EncryptCommand.h"
#include "res/Resource.h"

IMPLEMENT_DYNAMIC(CDialog1, CDialogEx)

BEGIN_MESSAGE_MAP(CDialog1, CDialogEx)
    ON_BN_CLICKED(IDC_RUN, &CDialog1::OnBnClickedEncrypt)
    KEY_GRID_PAGE_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

CDialog1::CDialog1(CWnd* parent) : KeyGridPage(IDD_ENCRYPT_PAGE, parent)
{
}

void CDialog1::OnBnClickedEncrypt()
{
    runCommand(&cipher::runEncrypt);
}
