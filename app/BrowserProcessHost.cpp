#include "app/BrowserProcessHost.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QWindow>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The XEmbed protocol's messages that this place sends or answers.
enum : quint32
{
    kEmbeddedNotify = 0,
    kRequestFocus = 3,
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

} // namespace

BrowserProcessHost::BrowserProcessHost(QWidget* parent, QString programPath)
    : BrowserPlace(parent), m_programPath(std::move(programPath))
{
    // The browser's window is the one that takes the keys; this place only passes the focus on.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

BrowserProcessHost::~BrowserProcessHost()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (!m_process)
        return;
    m_process->disconnect(this);
    // The end of its input tells the browser to go; it is not left running past the program.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

bool BrowserProcessHost::available()
{
    return x11Connection() != nullptr;
}

void BrowserProcessHost::navigate(const QString& address)
{
    // An address is one line: whatever would break it is not an address the page opens.
    if (address.contains(QLatin1Char('\n')) || address.contains(QLatin1Char('\r')))
        return;
    if (m_process)
        send("open " + address.toUtf8());
    else
        m_pendingAddresses << address;
}

void BrowserProcessHost::fill()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const QByteArray name("_XEMBED");
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, quint16(name.size()), name.data()), nullptr);
    if (atom) {
        m_xembedAtom = atom->atom;
        std::free(atom);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);

    m_process = new QProcess(this);
    // What the browser says on stderr is said by the program.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &BrowserProcessHost::readOutput);
    connect(m_process, &QProcess::finished, this, &BrowserProcessHost::ended);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended();
    });
    // The browser's window goes into a window of its own that follows this place. Making this place itself a
    // native window would make its ancestors and their children native too, and repaint the page on the screen.
    m_placeWindow = new QWindow;
    m_placeWindow->setFlag(Qt::WindowDoesNotAcceptFocus);
    m_container = QWidget::createWindowContainer(m_placeWindow, this);
    m_container->setFocusPolicy(Qt::NoFocus);
    m_container->setGeometry(rect());
    m_container->show();
    const QSize size = this->size();
    m_process->start(m_programPath, {QString::number(placeWindowId()), QString::number(std::max(size.width(), 1)),
                                     QString::number(std::max(size.height(), 1))});
    for (const QString& address : std::exchange(m_pendingAddresses, {}))
        send("open " + address.toUtf8());
}

void BrowserProcessHost::send(const QByteArray& line)
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->write(line + '\n');
}

void BrowserProcessHost::sendSize()
{
    send("size " + QByteArray::number(std::max(width(), 1)) + ' ' + QByteArray::number(std::max(height(), 1)));
}

void BrowserProcessHost::readOutput()
{
    while (m_process && m_process->canReadLine()) {
        const QByteArray line = m_process->readLine().trimmed();
        bool read = false;
        const quint32 window = line.startsWith("window ") ? line.mid(7).toUInt(&read) : 0;
        if (!read || window == 0 || m_browserWindow != 0 || !isOwnChild(window))
            continue;
        m_browserWindow = window;
        sendXEmbed(kEmbeddedNotify, 0, placeWindowId(), 0);
        sendSize();
        if (hasFocus())
            giveKeyboard(Qt::OtherFocusReason);
    }
}

// The keyboard is only ever handed to a window inside this place.
bool BrowserProcessHost::isOwnChild(quint32 window) const
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const bool child = tree && tree->parent == placeWindowId();
    std::free(tree);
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
    if (m_keyboardGiven)
        takeKeyboardBack();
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
        sendSize();
}

void BrowserProcessHost::focusInEvent(QFocusEvent* event)
{
    BrowserPlace::focusInEvent(event);
    if (m_browserWindow)
        giveKeyboard(event->reason());
}

void BrowserProcessHost::focusOutEvent(QFocusEvent* event)
{
    BrowserPlace::focusOutEvent(event);
    // The whole window losing the keyboard leaves it where the window manager puts it.
    if (event->reason() != Qt::ActiveWindowFocusReason && m_keyboardGiven)
        takeKeyboardBack();
}

void BrowserProcessHost::giveKeyboard(Qt::FocusReason reason)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !m_browserWindow)
        return;
    m_keyboardGiven = true;
    const quint32 detail = reason == Qt::TabFocusReason       ? kFocusFirst
                           : reason == Qt::BacktabFocusReason ? kFocusLast
                                                              : kFocusCurrent;
    sendXEmbed(kFocusIn, detail);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, m_browserWindow, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void BrowserProcessHost::takeKeyboardBack()
{
    m_keyboardGiven = false;
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    if (m_browserWindow)
        sendXEmbed(kFocusOut);
    if (QWindow* shown = window()->windowHandle())
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, quint32(shown->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void BrowserProcessHost::sendXEmbed(quint32 message, quint32 detail, quint32 data1, quint32 data2)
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
    event.data.data32[3] = data1;
    event.data.data32[4] = data2;
    xcb_send_event(connection, false, m_browserWindow, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

bool BrowserProcessHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_placeWindow)
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = generic->response_type & 0x7f;
    // The keyboard going down to the browser's window is not the main window losing it. Seen by Qt, the window
    // container would take the focus from every control, and the main window would count as inactive a moment
    // later, so that a click on a field would no longer give it the focus.
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if (focus->event == placeWindowId())
            return true;
        const QWindow* shown = window()->windowHandle();
        return type == XCB_FOCUS_OUT && m_keyboardGiven && focus->detail == XCB_NOTIFY_DETAIL_INFERIOR && shown &&
               focus->event == quint32(shown->winId());
    }
    if (type != XCB_CLIENT_MESSAGE || !m_browserWindow)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != m_xembedAtom || client->format != 32 || client->window != placeWindowId())
        return false;
    // A click in the browser: the focus comes here, which hands the keyboard on.
    if (client->data.data32[1] == kRequestFocus) {
        if (hasFocus() && isActiveWindow())
            giveKeyboard(Qt::MouseFocusReason);
        else
            setFocus(Qt::MouseFocusReason);
        if (!isActiveWindow())
            window()->activateWindow();
    }
    return true;
}
