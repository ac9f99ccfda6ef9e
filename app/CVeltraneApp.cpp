#include "app/CVeltraneApp.h"

#include "app/CExplorer1.h"
#include "app/CVeltraneDlg.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "res/VersionInfo.h"

#include <QGuiApplication>

namespace {

[[gnu::used, gnu::section(".qirna_version")]] constexpr char kVersionRecord[] = QIRNA_VERSION_RECORD;

} // namespace

const char* const CVeltraneApp::kRegistryKey = "应用程序向导生成的本地应用程序";

CVeltraneApp::CVeltraneApp()
{
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

BOOL CVeltraneApp::InitInstance()
{
    res::registerResources();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(res::version::kFileVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("qirna-ruvi"));
    CWinApp::InitInstance();

    // Dialogs may host the browser control; the about page's template holds one.
    AfxEnableControlContainer();
    platform::registerControlClass(QString::fromLatin1(kWebBrowserClassId), &CExplorer1::CreateBrowserWidget);

    // The settings store is named, never used: the program keeps nothing.
    SetRegistryKey(QString::fromUtf8(kRegistryKey));

    CVeltraneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    // The main window is closed: end the program.
    return FALSE;
}
