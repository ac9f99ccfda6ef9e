#include "app/BrowserModule.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace {

// Whether the user chose what Qt logs, in any of the places Qt reads rules from.
bool userHasLoggingRules()
{
    if (!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") || !qEnvironmentVariableIsEmpty("QT_LOGGING_CONF"))
        return true;
    const QString file = QStringLiteral("QtProject/qtlogging.ini");
    return !QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, file).isEmpty() ||
           QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/qtlogging.ini"));
}

// A start says nothing: Qt WebEngine reports its set-up on every start, and the about page's console is the web
// page's business. Whoever set rules of their own gets what they asked for.
void quietenBrowserLogs()
{
    if (!userHasLoggingRules())
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
}

// Before the first web view: Qt Quick, through which the web view draws, draws in software. Drawn with OpenGL it
// would need the main window rebuilt as an OpenGL window, which Qt does by destroying the shown window and making a
// new one.
void prepareWebEngine()
{
    static const bool prepared = [] {
        quietenBrowserLogs();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    (void)prepared;
}

// A web view on an off-the-record profile: nothing of the browser reaches the disk. The profile is made before the
// view and goes after it.
class WebBrowserWidget final : public BrowserControl
{
public:
    explicit WebBrowserWidget(QWidget* parent)
        : BrowserControl(parent), m_profile(std::make_unique<QWebEngineProfile>())
    {
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_view = new QWebEngineView(this);
        m_view->setPage(new QWebEnginePage(m_profile.get(), m_view));
        // A page that cannot be loaded stays empty. Chromium's own error page would look up its fonts itself inside
        // the renderer's sandbox, which keeps the font configuration from it: Fontconfig then complains on stderr.
        m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
    }

    ~WebBrowserWidget() override { delete m_view; }

    void navigate(const QString& address) override { m_view->setUrl(QUrl(address)); }

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
    QWebEngineView* m_view = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT BrowserControl* qirnaCreateBrowser(QWidget* parent)
{
    prepareWebEngine();
    return new WebBrowserWidget(parent);
}
