#pragma once

#include "platform/CWnd.h"

#include <memory>

class QWidget;

// The about page's browser control.
class CExplorer1 final : public CWnd
{
    DECLARE_DYNCREATE(CExplorer1)

public:
    // Opens an address; does nothing without a browser window.
    void Navigate(const QString& address);

    // The browser control's factory. As root, Chromium will not run with its sandbox and ends
    // the process: unless the sandbox is switched off in the environment, there is no browser.
    static QWidget* CreateBrowserWidget(QWidget* parent);
    static bool BrowserAllowed();
    // Where the browser's module and the program that runs it on X11 are: fixed places relative to the program file.
    static QString BrowserModulePath();
    static QString BrowserProcessPath();
};
