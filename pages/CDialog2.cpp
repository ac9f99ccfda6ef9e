#include "CDialog2.h"

#include "Resource.h"

CDialog2::CDialog2(CWnd* parent) : CDialogEx(IDD_DECRYPT_PAGE, parent)
{
}
