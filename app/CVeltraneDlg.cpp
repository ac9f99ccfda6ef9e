#include "app/CVeltraneDlg.h"

#include "app/Globals.h"
#include "res/Resource.h"

#include <QPainter>

#include <array>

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
    constexpr int kStripHeight = 22;
    constexpr int kFrameLeft = 1;
    constexpr int kFrameRight = 3;
    constexpr int kFrameBottom = 2;
    CRect rect = tabClient;
    rect.top += kStripHeight;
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
    g_dlgEncrypt.Create(IDD_ENCRYPT_PAGE, GetDlgItem(IDC_TAB));
    g_dlgDecrypt.Create(IDD_DECRYPT_PAGE, GetDlgItem(IDC_TAB));
    g_dlgAbout.Create(IDD_ABOUT_PAGE, GetDlgItem(IDC_TAB));
    g_dlgTools.Create(IDD_TOOLS_PAGE, GetDlgItem(IDC_TAB));

    CRect client;
    m_tab.GetClientRect(&client);
    const CRect page = PageRect(client);
    for (CDialog* dlg : std::array<CDialog*, 4>{&g_dlgEncrypt, &g_dlgDecrypt, &g_dlgAbout, &g_dlgTools})
        dlg->MoveWindow(page.left, page.top, page.Width(), page.Height(), TRUE);

    g_dlgEncrypt.ShowWindow(SW_SHOWNORMAL);
    g_dlgDecrypt.ShowWindow(SW_HIDE);
    g_dlgAbout.ShowWindow(SW_HIDE);
    g_dlgTools.ShowWindow(SW_HIDE);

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
    static constexpr int kShown[4][4] = {
        // encryption, decryption, about, tools
        {SW_SHOWNORMAL, SW_HIDE, SW_HIDE, SW_HIDE},
        {SW_HIDE, SW_SHOWNORMAL, SW_HIDE, SW_HIDE},
        {SW_HIDE, SW_HIDE, SW_HIDE, SW_SHOWNORMAL},
        {SW_HIDE, SW_HIDE, SW_SHOWNORMAL, SW_HIDE},
    };
    const int selection = int(m_tab.SendMessage(TCM_GETCURSEL));
    if (selection >= 0 && selection < 4) {
        const std::array<CDialog*, 4> pages{&g_dlgEncrypt, &g_dlgDecrypt, &g_dlgAbout, &g_dlgTools};
        for (int i = 0; i < 4; ++i)
            pages[i]->ShowWindow(kShown[selection][i]);
    }
    *result = 0;
}
