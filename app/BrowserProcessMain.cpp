#include "app/BrowserModule.h"
#include "app/BrowserProtocol.h"
#include "config/BuildConfig.h"

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <xcb/xcb.h>

// The about page's browser in a process of its own, so that the main window goes on answering while Qt WebEngine
// starts, which takes a good part of a second. Its window lives inside the about page's window, which the program
// names by its X11 window number; the lines the two say to each other are in BrowserProtocol.h. Ends when its input
// ends or the program goes.
// Usage: qirna-ruvi-browser-process WINDOW WIDTH HEIGHT

namespace {

xcb_connection_t* x11Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The program decides where each key goes, and hands this window the keys meant for the page: the server would
// otherwise give this window the keys typed while the pointer is over it, wherever the program's focus is.
void takeNoKeysFromTheServer(xcb_window_t window)
{
    xcb_connection_t* connection = x11Connection();
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return;
    const quint32 mask = attributes->your_event_mask & ~quint32(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE);
    std::free(attributes);
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

class CommandReader final : public QObject
{
public:
    explicit CommandReader(BrowserControl* browser)
        : m_browser(browser), m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &CommandReader::readCommands);
    }

private:
    void readCommands()
    {
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            m_notifier.setEnabled(false);
            // Not quit(): that first asks each window to close, and may be refused.
            QCoreApplication::exit(0);
            return;
        }
        m_pending.append(chunk, got);
        while (const std::optional<QByteArray> text = browserprotocol::takeLine(m_pending)) {
            const std::optional<browserprotocol::Line> line = browserprotocol::read(*text);
            if (line && line->kind == browserprotocol::Line::Open)
                m_browser->navigate(line->address);
            else if (line && line->kind == browserprotocol::Line::Size)
                m_browser->setGeometry(QRect(QPoint(0, 0), line->size));
        }
    }

    BrowserControl* m_browser;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
};

} // namespace

int main(int argc, char** argv)
{
    // Goes with the program, however the program ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    bool placeRead = false;
    bool wideRead = false;
    bool highRead = false;
    const WId place = argc == 4 ? QByteArray(argv[1]).toULongLong(&placeRead) : 0;
    const int width = argc == 4 ? QByteArray(argv[2]).toInt(&wideRead) : 0;
    const int height = argc == 4 ? QByteArray(argv[3]).toInt(&highRead) : 0;
    if (!placeRead || !wideRead || !highRead || place == 0) {
        std::fprintf(stderr, "usage: %s WINDOW WIDTH HEIGHT\n", argv[0]);
        return 2;
    }

    // Qt WebEngine shares its pictures through this context; asked for before the application starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "%s: runs only on X11\n", argv[0]);
        return 1;
    }

    // The module lies beside this program.
    const QString modulePath = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                               QFileInfo(QString::fromUtf8(buildconfig::kBrowserModule)).fileName();
    void* module = dlopen(modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    const auto factory =
        reinterpret_cast<browsermodule::Factory>(module ? dlsym(module, browsermodule::kFactorySymbol) : nullptr);
    if (!factory) {
        std::fprintf(stderr, "%s: %s\n", argv[0], dlerror());
        return 1;
    }

    BrowserControl* browser = factory(nullptr);
    browser->setGeometry(0, 0, std::max(width, 1), std::max(height, 1));
    // Inside the program's window from the start, never a window of its own on the screen. The program gives it the
    // focus by the XEmbed rules; a click in it never takes the X input focus from the program.
    browser->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    browser->winId();
    browser->windowHandle()->setParent(QWindow::fromWinId(place));
    browser->show();
    takeNoKeysFromTheServer(xcb_window_t(browser->winId()));
    // The program checks that the window is its own before handing it the keyboard: the server has it first.
    xcb_connection_t* connection = x11Connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    CommandReader reader(browser);
    const QByteArray line = browserprotocol::windowLine(quint32(browser->winId()));
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
    const int status = app.exec();
    delete browser;
    return status;
}
