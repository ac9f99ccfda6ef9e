#include "platform/CWinApp.h"

#include "platform/CDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

namespace platform::detail {
CWnd* lookupExact(const QWidget* widget);
}

namespace {

CWinApp* s_app = nullptr;

// Modifiers of the key being routed, for GetAsyncKeyState during PreTranslateMessage.
Qt::KeyboardModifiers s_routedModifiers;
bool s_routing = false;

WPARAM virtualKey(const QKeyEvent* event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return WPARAM('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return WPARAM('0' + (key - Qt::Key_0));
    return WPARAM(0xFF);
}

class KeyRouter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target)
            return false;
        // Qt offers an ignored key to the parents too; route it only once, at its target.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != target && target->isAncestorOf(focus))
            return false;

        auto* key = static_cast<QKeyEvent*>(event);
        MSG msg{target, WM_KEYDOWN, virtualKey(key), 0};
        s_routedModifiers = key->modifiers();
        if (key->key() == Qt::Key_Backtab)
            s_routedModifiers |= Qt::ShiftModifier;
        s_routing = true;
        bool swallowed = false;
        for (QWidget* w = target; w; w = w->parentWidget()) {
            // A control that takes its keys first (the browser) keeps them.
            if (w->property("keysToControl").toBool())
                break;
            CWnd* wnd = platform::detail::lookupExact(w);
            if (wnd && wnd->PreTranslateMessage(&msg)) {
                swallowed = true;
                break;
            }
            if (w->isWindow())
                break;
        }
        s_routing = false;
        return swallowed;
    }
};

} // namespace

short GetAsyncKeyState(int vk)
{
    const Qt::KeyboardModifiers mods = s_routing ? s_routedModifiers : QGuiApplication::queryKeyboardModifiers();
    bool down = false;
    if (vk == int(VK_CONTROL))
        down = mods & Qt::ControlModifier;
    else if (vk == int(VK_SHIFT))
        down = mods & Qt::ShiftModifier;
    return down ? short(0x8000) : short(0);
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

IMPLEMENT_DYNAMIC(CWinApp, CObject)

CWinApp::CWinApp(const char* appName)
{
    if (appName)
        m_pszAppName = QString::fromUtf8(appName);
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
        for (const QString& file : platform::iconGroupFiles(id))
            icon.addFile(file);
        if (icon.isNull())
            return nullptr;
        it = m_icons.emplace(id, icon).first;
    }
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

void platform::installKeyRouting()
{
    static KeyRouter* router = nullptr;
    if (!router && QCoreApplication::instance()) {
        router = new KeyRouter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(router);
        QObject::connect(router, &QObject::destroyed, [] { router = nullptr; });
    }
}

namespace {

void reportNoDisplay(const char* programName)
{
    std::fprintf(stderr,
                 "%s: no display found (DISPLAY and WAYLAND_DISPLAY are not set, or none can be reached); "
                 "start it from a graphical session.\n",
                 programName);
}

// Without XDG_RUNTIME_DIR Qt makes $TMPDIR/runtime-$USER and leaves it. The program keeps nothing on disk: it gives
// Qt a private folder of its own instead and removes it with everything in it when it ends.
class RuntimeDirectory final
{
public:
    RuntimeDirectory()
    {
        const char* set = std::getenv("XDG_RUNTIME_DIR");
        if (set && *set)
            return;
        const char* tmp = std::getenv("TMPDIR");
        std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qirna-ruvi-XXXXXX";
        if (!mkdtemp(path.data()))
            return;
        m_path = path;
        setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
        s_current = this;
    }
    ~RuntimeDirectory() { remove(); }
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

    static void removeCurrent()
    {
        if (s_current)
            s_current->remove();
    }

private:
    void remove()
    {
        if (m_path.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        m_path.clear();
        s_current = nullptr;
    }

    std::string m_path;
    static inline RuntimeDirectory* s_current = nullptr;
};

// While the platform starts, Qt's messages wait here. When no platform plugin starts Qt ends the process with a
// fatal message of several lines (status 134); the program says what it says without a display and ends with 1.
class PlatformStart final
{
public:
    explicit PlatformStart(std::string programName)
    {
        s_programName = std::move(programName);
        s_previous = qInstallMessageHandler(&PlatformStart::handle);
    }
    ~PlatformStart()
    {
        qInstallMessageHandler(s_previous);
        for (const auto& [type, category, text] : s_held) {
            const QMessageLogContext context(nullptr, 0, nullptr, category.c_str());
            s_previous(type, context, text);
        }
        s_held.clear();
    }
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            reportNoDisplay(s_programName.c_str());
            RuntimeDirectory::removeCurrent();
            std::_Exit(1);
        }
        s_held.emplace_back(type, context.category ? context.category : "default", text);
    }

    static inline std::string s_programName;
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<std::tuple<QtMsgType, std::string, QString>> s_held;
};

} // namespace

bool platform::checkDisplay(const char* programName)
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    reportNoDisplay(programName);
    return false;
}

int AfxWinMain(CWinApp& theApp, int argc, char** argv)
{
    const QString program = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).completeBaseName();
    const std::string programName = program.toLocal8Bit().toStdString();
    if (!platform::checkDisplay(programName.c_str()))
        return 1;

    // Nothing may be written to disk: no shader caches of Qt or of Mesa, no runtime folder left behind.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    const RuntimeDirectory runtimeDirectory;

    std::optional<PlatformStart> platformStart(std::in_place, programName);
    QApplication app(argc, argv);
    platformStart.reset();
    if (theApp.m_pszAppName.isEmpty())
        theApp.m_pszAppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QCoreApplication::setApplicationName(theApp.m_pszAppName);
    platform::installKeyRouting();

    // A dialog application has no message loop of its own: InitInstance runs the main window
    // modally and returns FALSE, and the program ends.
    if (!theApp.InitInstance())
        return 0;
    return app.exec();
}
