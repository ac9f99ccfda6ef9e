#include "CDialog4.h"

#include "Resource.h"

CDialog4::CDialog4(CWnd* parent) : CDialogEx(IDD_TOOLS_PAGE, parent)
{
}
