/*
 * The application object: the constructor records it as the one AfxGetApp returns, InitInstance
 * hooks session management, and LoadIcon builds icons from the resource registry and caches them.
 * AfxGetAppName prefers the given name to the program file's.
 */
#include "platform/CWinApp.h"

#include "platform/ResourceRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>

namespace {

CWinApp* s_app = nullptr;

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CObject)

CWinApp::CWinApp(const char* appName)
{
    if (appName)
        m_pszAppName = QString::fromUtf8(appName);
    // A later object replaces an earlier one; the destructor clears the pointer only while it
    // still points here.
    s_app = this;
}

CWinApp::~CWinApp()
{
    if (s_app == this)
        s_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    // Session management: with restart support the application asks to be restarted like
    // a fresh instance, and it always consents to closing.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The flags are read once here, so changing them after InitInstance does not change the
        // restart hint.
        const bool restart = m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART;
        QObject::connect(gui, &QGuiApplication::saveStateRequest, gui, [restart](QSessionManager& manager) {
            manager.setRestartHint(restart ? QSessionManager::RestartIfRunning : QSessionManager::RestartNever);
        });
        QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) {
            // Nothing to save and nothing to ask: consent by not cancelling.
        });
    }
    return TRUE;
}

void CWinApp::SetRegistryKey(const CString& key)
{
    m_pszRegistryKey = key;
    m_pszProfileName = m_pszAppName;
    QCoreApplication::setOrganizationName(key);
}

HICON CWinApp::LoadIcon(int id)
{
    auto it = m_icons.find(id);
    if (it == m_icons.end()) {
        QIcon icon;
        // Every file of the group is added so Qt can pick a size; with no files the icon stays
        // null, nothing is cached and a later call tries again.
        for (const QString& file : platform::iconGroupFiles(id))
            icon.addFile(file);
        if (icon.isNull())
            return nullptr;
        it = m_icons.emplace(id, icon).first;
    }
    // The HICON points into the map, whose entries do not move, so it stays valid while the
    // application object lives.
    return &it->second;
}

CWinApp* AfxGetApp()
{
    return s_app;
}

CString AfxGetAppName()
{
    if (s_app && !s_app->m_pszAppName.isEmpty())
        return s_app->m_pszAppName;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return {};
}
