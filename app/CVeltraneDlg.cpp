#include "app/CVeltraneDlg.h"

#include "app/Globals.h"
#include "platform/CDataExchange.h"
#include "platform/CWinApp.h"
#include "platform/TabControlWidget.h"
#include "res/Resource.h"

#include <QPainter>

namespace {

// The four pages in their order of creation, each with its template and the tab that shows it.
struct Page
{
    CDialog* dialog;
    UINT templateId;
    int tab;
};

constexpr Page kPages[] = {
    {&g_dlgEncrypt, IDD_ENCRYPT_PAGE, 0},
    {&g_dlgDecrypt, IDD_DECRYPT_PAGE, 1},
    {&g_dlgAbout, IDD_ABOUT_PAGE, 3},
    {&g_dlgTools, IDD_TOOLS_PAGE, 2},
};

constexpr int kTabCount = 4;

} // namespace

CVeltraneDlg::CVeltraneDlg(CWnd* parent)
    : CDialogEx(IDD_MAIN, parent), m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr)
{
}

BEGIN_MESSAGE_MAP(CVeltraneDlg, CDialogEx)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDCANCEL, &CVeltraneDlg::OnBnClickedCancel)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, &CVeltraneDlg::OnTcnSelchangeTab)
END_MESSAGE_MAP()

void CVeltraneDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TAB, m_tab);
}

QPoint CVeltraneDlg::IconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight)
{
    // Signed division, truncating toward zero.
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

CRect CVeltraneDlg::PageRect(const CRect& tabClient)
{
    // The tab strip above and the control's frame on the other three sides, in pixels.
    constexpr int kFrameLeft = 1;
    constexpr int kFrameRight = 3;
    constexpr int kFrameBottom = 2;
    CRect rect = tabClient;
    rect.top += TabControlWidget::kStripHeight;
    rect.bottom -= kFrameBottom;
    rect.right -= kFrameRight;
    rect.left += kFrameLeft;
    return rect;
}

BOOL CVeltraneDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();

    SendMessage(WM_SETICON, ICON_BIG, LPARAM(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, LPARAM(m_hIcon));

    m_tab.InsertItem(0, QStringLiteral("加密"));
    m_tab.InsertItem(1, QStringLiteral("解密"));
    m_tab.InsertItem(2, QStringLiteral("工具"));
    m_tab.InsertItem(3, QStringLiteral("关于"));

    // The about page opens its web page inside its own creation, here.
    for (const Page& page : kPages)
        page.dialog->Create(page.templateId, GetDlgItem(IDC_TAB));

    CRect client;
    m_tab.GetClientRect(&client);
    const CRect rect = PageRect(client);
    for (const Page& page : kPages)
        page.dialog->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);

    // The first tab's page is shown, the others are hidden.
    for (const Page& page : kPages)
        page.dialog->ShowWindow(page.tab == 0 ? SW_SHOWNORMAL : SW_HIDE);

    m_tab.SetCurSel(0);
    return TRUE;
}

void CVeltraneDlg::OnPaint()
{
    // Qt does not paint a minimised window; should a platform do so, the icon is centred.
    if (IsIconic()) {
        QWidget* widget = GetSafeHwnd();
        QPainter painter(widget);
        const int cx = GetSystemMetrics(SM_CXICON);
        const int cy = GetSystemMetrics(SM_CYICON);
        CRect client;
        GetClientRect(&client);
        const QPoint origin = IconOrigin(client.Width(), client.Height(), cx, cy);
        if (m_hIcon)
            m_hIcon->paint(&painter, origin.x(), origin.y(), cx, cy);
    }
}

HCURSOR CVeltraneDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CVeltraneDlg::OnBnClickedCancel()
{
    CDialogEx::OnCancel();
}

void CVeltraneDlg::OnTcnSelchangeTab(NMHDR*, LRESULT* result)
{
    // Every page is shown or hidden, in their order of creation; a selection of no tab changes nothing.
    const int selection = int(m_tab.SendMessage(TCM_GETCURSEL));
    if (selection >= 0 && selection < kTabCount) {
        for (const Page& page : kPages)
            page.dialog->ShowWindow(page.tab == selection ? SW_SHOWNORMAL : SW_HIDE);
    }
    *result = 0;
}
