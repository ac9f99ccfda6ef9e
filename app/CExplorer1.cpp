#include "app/CExplorer1.h"

#include "app/BrowserControl.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// A web view on an off-the-record profile: nothing of the browser reaches the disk. The
// profile is made before the view and goes after it.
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

QWidget* CExplorer1::CreateBrowserWidget(QWidget* parent)
{
    if (!BrowserAllowed())
        return nullptr;
    return new WebBrowserWidget(parent);
}
