#include "app/BrowserProcessHost.h"

#include "app/BrowserProtocol.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The XEmbed protocol's messages and details that this place sends.
enum : quint32
{
    kEmbeddedNotify = 0,
    kFocusIn = 4,
    kFocusOut = 5,
};
enum : quint32
{
    kFocusCurrent = 0,
    kFocusFirst = 1,
    kFocusLast = 2
};

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// To the browser's window, which may be gone by the time the server reads this: nothing is said about that.
void sendToBrowser(xcb_connection_t* connection, quint32 window, const void* event)
{
    xcb_discard_reply(connection, xcb_send_event_checked(connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                                                         static_cast<const char*>(event))
                                      .sequence);
    xcb_flush(connection);
}

// Never deleted: a browser process still running when its place goes is left to end on its own or with the
// program, never waited for.
QObject* leftProcesses()
{
    static QObject* const left = new QObject;
    return left;
}

} // namespace

BrowserProcessHost::BrowserProcessHost(QWidget* parent, QString programPath)
    : BrowserPlace(parent), m_programPath(std::move(programPath))
{
    // The browser's window is the one that takes the keys; this place only passes them on.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

BrowserProcessHost::~BrowserProcessHost()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (!m_process)
        return;
    m_process->disconnect(this);
    // What it says as it ends is not the program's business. The end of its input tells it to go.
    m_process->closeReadChannel(QProcess::StandardError);
    m_process->closeWriteChannel();
    m_process->setParent(leftProcesses());
    connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
}

bool BrowserProcessHost::available()
{
    return x11Connection() != nullptr;
}

void BrowserProcessHost::navigate(const QString& address)
{
    send(browserprotocol::openLine(address));
}

void BrowserProcessHost::send(const QByteArray& line)
{
    if (!filled())
        m_unsent += line;
    else if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->write(line);
}

void BrowserProcessHost::fill()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const QByteArray name("_XEMBED");
    if (xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, quint16(name.size()), name.data()), nullptr)) {
        m_xembedAtom = atom->atom;
        std::free(atom);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);

    // The browser's window goes into a window of its own that follows this place. Making this place itself a
    // native window would make its ancestors and their children native too, and repaint the page on the screen.
    m_placeWindow = new QWindow;
    m_placeWindow->setFlag(Qt::WindowDoesNotAcceptFocus);
    m_container = QWidget::createWindowContainer(m_placeWindow, this);
    m_container->setFocusPolicy(Qt::NoFocus);
    m_container->setGeometry(rect());
    m_container->show();
    // A click in the page comes to this program first, held until it lets the browser have it.
    // The keyboard waits meanwhile, so that a key typed right after the click goes where the click sends it.
    for (const quint8 button : {XCB_BUTTON_INDEX_1, XCB_BUTTON_INDEX_2, XCB_BUTTON_INDEX_3})
        xcb_grab_button(connection, false, placeWindowId(), XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_SYNC,
                        XCB_GRAB_MODE_SYNC, XCB_NONE, XCB_NONE, button, XCB_MOD_MASK_ANY);
    xcb_flush(connection);

    m_process = new QProcess(this);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &BrowserProcessHost::readOutput);
    // What the browser says on stderr is said by the program, while its place is there.
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        const QByteArray text = m_process->readAllStandardError();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    });
    connect(m_process, &QProcess::finished, this, &BrowserProcessHost::ended);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended();
    });
    const auto side = [](int length) { return QString::number(std::clamp(length, 1, browserprotocol::kLargestSide)); };
    m_process->start(m_programPath, {QString::number(placeWindowId()), side(width()), side(height())});
    send(std::exchange(m_unsent, {}));
}

void BrowserProcessHost::readOutput()
{
    m_output += m_process->readAllStandardOutput();
    while (const std::optional<QByteArray> text = browserprotocol::takeLine(m_output)) {
        const std::optional<browserprotocol::Line> line = browserprotocol::read(*text);
        if (!line || line->kind != browserprotocol::Line::Window || m_browserWindow || !isOwnChild(line->window))
            continue;
        m_browserWindow = line->window;
        sendXEmbed(kEmbeddedNotify);
        send(browserprotocol::sizeLine(size()));
        if (hasFocus())
            sendXEmbed(kFocusIn, kFocusCurrent);
    }
}

// The keys only ever go to a window inside this place.
bool BrowserProcessHost::isOwnChild(quint32 window) const
{
    xcb_connection_t* connection = x11Connection();
    xcb_generic_error_t* error = nullptr;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error);
    const bool child = tree && tree->parent == placeWindowId();
    std::free(tree);
    std::free(error);
    return child;
}

void BrowserProcessHost::ended()
{
    if (!m_process)
        return;
    const bool failed = m_process->error() == QProcess::FailedToStart ||
                        m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0;
    if (failed && m_browserWindow == 0) {
        const QString why =
            m_process->error() == QProcess::FailedToStart || m_process->exitStatus() != QProcess::NormalExit
                ? m_process->errorString()
                : QStringLiteral("%1 ended with status %2").arg(m_programPath).arg(m_process->exitCode());
        qWarning("The about page has no browser: %s", qPrintable(why));
    }
    m_process->deleteLater();
    m_process = nullptr;
    m_browserWindow = 0;
}

quint32 BrowserProcessHost::placeWindowId() const
{
    return m_placeWindow ? quint32(m_placeWindow->winId()) : 0;
}

void BrowserProcessHost::resizeEvent(QResizeEvent* event)
{
    BrowserPlace::resizeEvent(event);
    if (m_container)
        m_container->setGeometry(rect());
    if (m_browserWindow)
        send(browserprotocol::sizeLine(size()));
}

bool BrowserProcessHost::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return BrowserPlace::event(event);
    // Every key is the page's, none the window's shortcut or Tab. Keys come here in order with the focus's moves,
    // whenever the X server sent them, and go on to the browser in that order.
    const auto* key = static_cast<const QKeyEvent*>(event);
    xcb_connection_t* connection = x11Connection();
    if (!m_browserWindow || !connection || key->nativeScanCode() == 0)
        return BrowserPlace::event(event);
    if (type != QEvent::ShortcutOverride) {
        xcb_key_press_event_t forwarded{};
        forwarded.response_type = type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        forwarded.detail = xcb_keycode_t(key->nativeScanCode());
        forwarded.time = xcb_timestamp_t(key->timestamp());
        forwarded.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        forwarded.event = m_browserWindow;
        forwarded.state = quint16(key->nativeModifiers());
        forwarded.same_screen = 1;
        sendToBrowser(connection, m_browserWindow, &forwarded);
    }
    event->accept();
    return true;
}

void BrowserProcessHost::focusInEvent(QFocusEvent* event)
{
    BrowserPlace::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    sendXEmbed(kFocusIn, reason == Qt::TabFocusReason       ? kFocusFirst
                         : reason == Qt::BacktabFocusReason ? kFocusLast
                                                            : kFocusCurrent);
}

void BrowserProcessHost::focusOutEvent(QFocusEvent* event)
{
    BrowserPlace::focusOutEvent(event);
    sendXEmbed(kFocusOut);
}

void BrowserProcessHost::takeFocusFromClick(quint32 time)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // As the window manager would: as of the click, the keyboard is this window's, whoever had it before. Qt's own
    // request would carry the time of the last event this program saw, older than another program's taking it.
    if (const QWindow* shown = window()->windowHandle()) {
        xcb_connection_t* connection = x11Connection();
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, quint32(shown->winId()), time);
        xcb_flush(connection);
    }
}

void BrowserProcessHost::sendXEmbed(quint32 message, quint32 detail)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !m_browserWindow || !m_xembedAtom)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = m_browserWindow;
    event.type = m_xembedAtom;
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = message;
    event.data.data32[2] = detail;
    event.data.data32[3] = message == kEmbeddedNotify ? placeWindowId() : 0;
    sendToBrowser(connection, m_browserWindow, &event);
}

bool BrowserProcessHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* press = static_cast<const xcb_button_press_event_t*>(message);
    if (eventType != "xcb_generic_event_t" || (press->response_type & 0x7f) != XCB_BUTTON_PRESS || !m_placeWindow ||
        press->event != placeWindowId())
        return false;
    takeFocusFromClick(press->time);
    // The browser has the click as if it had come straight to it; the keys typed meanwhile follow.
    xcb_connection_t* connection = x11Connection();
    xcb_allow_events(connection, XCB_ALLOW_REPLAY_POINTER, press->time);
    xcb_allow_events(connection, XCB_ALLOW_ASYNC_KEYBOARD, press->time);
    xcb_flush(connection);
    return true;
}
