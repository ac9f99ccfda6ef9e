#include "app/BrowserModule.h"

#include <QQuickWindow>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

namespace {

// Before the first web view: Qt Quick, through which the web view draws, draws in software. Drawn with OpenGL it
// would need the main window rebuilt as an OpenGL window, which Qt does by destroying the shown window and making a
// new one.
void prepareWebEngine()
{
    static const bool prepared = [] {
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
