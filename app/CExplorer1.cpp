/*
 * Makes the about page's browser control and passes addresses on to it. As root the browser is
 * refused unless the sandbox is turned off in the environment; otherwise X11 gets a browser
 * process of its own, and other platforms get the in-process module, both found in the program's
 * directory.
 */
#include "app/CExplorer1.h"

#include "app/BrowserHost.h"
#include "app/BrowserProcessHost.h"
#include "config/BuildConfig.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>

IMPLEMENT_DYNCREATE(CExplorer1, CWnd)

void CExplorer1::Navigate(const QString& address)
{
    // When the handle is null or not a browser control, as when none was made, the address is
    // dropped.
    if (auto* browser = dynamic_cast<BrowserControl*>(GetSafeHwnd()))
        browser->navigate(address);
}

bool CExplorer1::BrowserAllowed()
{
    if (geteuid() != 0)
        return true;
    const char* disabled = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Only the exact value 1 counts; any other value leaves the browser refused.
    return disabled && std::strcmp(disabled, "1") == 0;
}

// Beside the program as installed and as built, never from a search path.
QString CExplorer1::BrowserModulePath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(buildconfig::kBrowserModule);
}

QString CExplorer1::BrowserProcessPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(buildconfig::kBrowserProcess);
}

QWidget* CExplorer1::CreateBrowserWidget(QWidget* parent)
{
    if (!BrowserAllowed()) {
        // Said once a run: otherwise the empty page would be a riddle.
        static bool told = false;
        // exchange returns the old value, so only the first call prints.
        if (!std::exchange(told, true))
            std::fprintf(stderr,
                         "%s: the about page stays empty: running as root, where the web browser's sandbox cannot "
                         "run. To show it anyway, at your own risk, start with QTWEBENGINE_DISABLE_SANDBOX=1.\n",
                         qPrintable(QCoreApplication::applicationName()));
        return nullptr;
    }
    if (BrowserProcessHost::available())
        return new BrowserProcessHost(parent, BrowserProcessPath());
    return new BrowserHost(parent, BrowserModulePath());
}
