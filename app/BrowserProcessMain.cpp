#include "app/BrowserModule.h"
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
// names by its X11 window number. Commands arrive on stdin, one a line: "open ADDRESS" and "size WIDTH HEIGHT".
// Says "window NUMBER" on stdout once its window is in place. Ends when stdin ends or the program goes.
// Usage: qirna-ruvi-browser-process WINDOW WIDTH HEIGHT

namespace {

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
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            run(m_pending.left(end));
            m_pending.remove(0, end + 1);
        }
    }

    void run(const QByteArray& line)
    {
        if (line.startsWith("open ")) {
            m_browser->navigate(QString::fromUtf8(line.mid(5)));
        } else if (line.startsWith("size ")) {
            const QList<QByteArray> words = line.mid(5).split(' ');
            bool wide = false;
            bool high = false;
            const int width = words.value(0).toInt(&wide);
            const int height = words.value(1).toInt(&high);
            if (words.size() == 2 && wide && high && width > 0 && height > 0)
                m_browser->setGeometry(0, 0, width, height);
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
    // Inside the program's window from the start, never a window of its own on the screen.
    browser->winId();
    browser->windowHandle()->setParent(QWindow::fromWinId(place));
    browser->show();
    // The program checks that the window is its own before handing it the keyboard: the server has it first.
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    CommandReader reader(browser);
    std::printf("window %llu\n", static_cast<unsigned long long>(browser->winId()));
    std::fflush(stdout);
    const int status = app.exec();
    delete browser;
    return status;
}
