#include "app/CVeltraneApp.h"

#include "app/CExplorer1.h"
#include "app/CVeltraneDlg.h"
#include "platform/ResourceRegistry.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "res/VersionInfo.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

[[gnu::used, gnu::section(".qirna_version")]] constexpr char kVersionRecord[] = QIRNA_VERSION_RECORD;

// Loads one of Qt's translations by its file name; the application owns it from then on.
bool installTranslation(const QString& name)
{
    QCoreApplication* app = QCoreApplication::instance();
    auto translator = std::make_unique<QTranslator>();
    if (!app || !translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(app);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

const char* const CVeltraneApp::kRegistryKey = "应用程序向导生成的本地应用程序";

CVeltraneApp::CVeltraneApp()
{
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

bool CVeltraneApp::installQtTranslations()
{
    // The browser's texts come in a file of their own; without it only they stay in English.
    installTranslation(QStringLiteral("qtwebengine_zh_CN"));
    return installTranslation(QStringLiteral("qtbase_zh_CN"));
}

BOOL CVeltraneApp::InitInstance()
{
    res::registerResources();
    // The interface is Chinese on every system, and so is what Qt draws itself.
    installQtTranslations();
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
