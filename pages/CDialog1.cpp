#include "CDialog1.h"

#include "Resource.h"

CDialog1::CDialog1(CWnd* parent) : CDialogEx(IDD_ENCRYPT_PAGE, parent)
{
}
