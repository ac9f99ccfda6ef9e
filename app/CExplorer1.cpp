#include "app/CExplorer1.h"

#include "app/BrowserHost.h"
#include "config/BuildConfig.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

IMPLEMENT_DYNCREATE(CExplorer1, CWnd)

void CExplorer1::Navigate(const QString& address)
{
    if (auto* browser = dynamic_cast<BrowserControl*>(GetSafeHwnd()))
        browser->navigate(address);
}

bool CExplorer1::BrowserAllowed()
{
    if (geteuid() != 0)
        return true;
    const char* disabled = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
    return disabled && std::strcmp(disabled, "1") == 0;
}

QString CExplorer1::BrowserModulePath()
{
    // Beside the program as installed and as built, never from a search path.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(buildconfig::kBrowserModule);
}

QWidget* CExplorer1::CreateBrowserWidget(QWidget* parent)
{
    if (!BrowserAllowed())
        return nullptr;
    return new BrowserHost(parent, BrowserModulePath());
}
