#include "app/BrowserHost.h"

#include "app/BrowserModule.h"

#include <QVBoxLayout>

#include <dlfcn.h>

namespace {

// Qt WebEngine advises a program that links it to ask for a shared OpenGL context before it starts. Asked for then,
// it would load the OpenGL driver before the first window could appear (0.2-0.4 s here), for a view that draws
// without OpenGL anyway. The advice is not for a module opened later, and is not passed on.
QtMessageHandler g_previousHandler = nullptr;

void dropWebEngineAdvice(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")))
        g_previousHandler(type, context, text);
}

} // namespace

BrowserHost::BrowserHost(QWidget* parent, QString modulePath)
    : BrowserPlace(parent), m_modulePath(std::move(modulePath))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void BrowserHost::navigate(const QString& address)
{
    if (m_browser)
        m_browser->navigate(address);
    else
        m_pendingAddress = address;
}

void BrowserHost::fill()
{
    // Never closed again: Qt WebEngine cannot be unloaded.
    g_previousHandler = qInstallMessageHandler(dropWebEngineAdvice);
    void* module = dlopen(m_modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    const auto factory =
        reinterpret_cast<browsermodule::Factory>(module ? dlsym(module, browsermodule::kFactorySymbol) : nullptr);
    const QByteArray why = factory ? QByteArray() : QByteArray(dlerror());
    m_browser = factory ? factory(this) : nullptr;
    qInstallMessageHandler(g_previousHandler);
    if (!factory)
        qWarning("The about page has no browser: %s", why.constData());
    if (!m_browser)
        return;
    layout()->addWidget(m_browser);
    if (!m_pendingAddress.isEmpty())
        m_browser->navigate(std::exchange(m_pendingAddress, QString()));
}
