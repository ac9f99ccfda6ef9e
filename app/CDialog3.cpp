/*
 * The about page dialog: once initialized, it builds the page address, compares the SHA-256 of its
 * UTF-8 bytes with the digest the build carries, and only on a match has the explorer control open
 * it; otherwise the page stays empty. The control is tied to its resource through the data
 * exchange.
 */
#include "app/CDialog3.h"

#include "config/BuildConfig.h"
#include "platform/CDataExchange.h"
#include "res/Resource.h"

#include <QCryptographicHash>

CDialog3::CDialog3(CWnd* parent) : CDialogEx(IDD_ABOUT_PAGE, parent)
{
}

CDialog3::~CDialog3()
{
    // The browser goes before the page's own parts.
    if (QWidget* browser = m_explorer.Detach())
        delete browser;
}

IMPLEMENT_DYNAMIC(CDialog3, CDialogEx)

BEGIN_MESSAGE_MAP(CDialog3, CDialogEx)
    ON_BN_CLICKED(IDOK, &CDialog3::OnBnClickedOk)
END_MESSAGE_MAP()

void CDialog3::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPLORER, m_explorer);
}

QString CDialog3::PageAddress()
{
    // Over https: an address without a scheme would be opened as plain http.
    return QStringLiteral("https://") + QString::fromUtf8(buildconfig::kAboutHost) + QStringLiteral("/") +
           QStringLiteral("ad/index.html");
}

bool CDialog3::IsAddressUnaltered(const QString& address)
{
    // toHex gives lowercase hex, so the built-in digest must be written in lowercase to match.
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    return digest == QByteArray(buildconfig::kAboutAddressSha256);
}

BOOL CDialog3::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    const QString address = BuildAddress();
    if (IsAddressUnaltered(address))
        m_explorer.Navigate(address);
    return TRUE;
}

void CDialog3::OnBnClickedOk()
{
}
