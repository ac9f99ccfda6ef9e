#include "app/BrowserHost.h"

#include "app/BrowserModule.h"

#include <QEvent>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QTimer>
#include <QVBoxLayout>

#include <dlfcn.h>
#include <memory>

// Qt's own slot for the OpenGL context that Qt WebEngine shares its pictures through; Qt exports it for its
// modules without a public header. QApplication fills it only when asked before it starts, which would load
// OpenGL before the first window could appear.
void qt_gl_set_global_share_context(QOpenGLContext* context);
QOpenGLContext* qt_gl_global_share_context();

namespace {

void deleteShareContext()
{
    delete qt_gl_global_share_context();
    qt_gl_set_global_share_context(nullptr);
}

// Qt WebEngine looks for the shared context as its libraries are loaded.
void makeShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto context = std::make_unique<QOpenGLContext>();
    context->create();
    qt_gl_set_global_share_context(context.release());
    // Runs as the application ends, after Qt WebEngine's own clean-up, which is registered later.
    qAddPostRoutine(deleteShareContext);
}

} // namespace

BrowserHost::BrowserHost(QWidget* parent, QString modulePath)
    : BrowserControl(parent), m_modulePath(std::move(modulePath))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    watchWindow();
}

void BrowserHost::navigate(const QString& address)
{
    if (m_browser)
        m_browser->navigate(address);
    else
        m_pendingAddress = address;
}

bool BrowserHost::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchWindow();
    return BrowserControl::event(event);
}

void BrowserHost::watchWindow()
{
    if (m_tried || window() == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = window();
    m_watchedWindow->installEventFilter(this);
}

bool BrowserHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Paint && !m_tried) {
        m_tried = true;
        m_watchedWindow->removeEventFilter(this);
        // After this paint has been handed to the display, not inside it.
        QTimer::singleShot(0, this, &BrowserHost::makeBrowser);
    }
    return false;
}

void BrowserHost::makeBrowser()
{
    // The window's first picture reaches the screen before the long load starts.
    QGuiApplication::sync();
    makeShareContext();
    // The module is never closed again: Qt WebEngine cannot be unloaded.
    void* module = dlopen(m_modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    const auto factory =
        module ? reinterpret_cast<browsermodule::Factory>(dlsym(module, browsermodule::kFactorySymbol)) : nullptr;
    if (!factory) {
        qWarning("The about page has no browser: %s", dlerror());
        return;
    }
    m_browser = factory(this);
    if (!m_browser)
        return;
    layout()->addWidget(m_browser);
    if (!m_pendingAddress.isEmpty())
        m_browser->navigate(std::exchange(m_pendingAddress, QString()));
}
