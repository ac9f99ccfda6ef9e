#include "platform/AfxWinMain.h"

#include "platform/CWinApp.h"
#include "platform/CWnd.h"
#include "platform/KeyRouter.h"
#include "platform/PlatformStart.h"
#include "platform/RuntimeDirectory.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// The ending signals reach the event loop through a pipe: the handler only writes one byte, which is safe in a
// handler; everything else happens in the loop.
int s_signalPipe[2] = {-1, -1};
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void noteEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a note; the write never blocks.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
    errno = saved;
}

// From before the runtime folder is made: a logout's SIGTERM, a closed terminal's SIGHUP or Ctrl+C then end the
// program as its close box does, and its clean-up runs (the runtime folder, the browser, the clipboard handed to a
// clipboard manager).
bool catchEndSignals()
{
    if (::pipe2(s_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = &noteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
        // One ignored from the start stays ignored, as nohup and a shell's background jobs ask.
        struct sigaction previous = {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    return true;
}

bool s_ending = false;

void endAsClosed()
{
    char bytes[16];
    while (::read(s_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    s_ending = true;
    CWinApp* app = AfxGetApp();
    QWidget* window = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    // A message box open over the window is closed as its close box does: Cancel where it has one, never a yes that
    // nobody gave.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == window || !modal->close())
            break;
    }
    // The main window's close box: its Cancel command ends the dialog.
    if (window)
        window->close();
    // Whatever loop still runs ends too, and none starts after: the program does not wait for a user.
    QCoreApplication::exit(0);
}

} // namespace

int AfxWinMain(CWinApp& theApp, int argc, char** argv)
{
    const QString program = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).completeBaseName();
    const std::string programName = program.toLocal8Bit().toStdString();
    if (!platform::checkDisplay(programName.c_str()))
        return 1;
    const bool signalsCaught = catchEndSignals();

    // Nothing may be written to disk: no shader caches of Qt or of Mesa, no runtime folder left behind.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    const platform::RuntimeDirectory runtimeDirectory;

    std::optional<platform::PlatformStart> platformStart(std::in_place, programName);
    QApplication app(argc, argv);
    platformStart.reset();
    if (theApp.m_pszAppName.isEmpty())
        theApp.m_pszAppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QCoreApplication::setApplicationName(theApp.m_pszAppName);
    platform::installKeyRouting();

    std::unique_ptr<QSocketNotifier> signalNotifier;
    if (signalsCaught) {
        signalNotifier = std::make_unique<QSocketNotifier>(s_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, &app, &endAsClosed);
    }

    // A dialog application has no message loop of its own: InitInstance runs the main window
    // modally and returns FALSE, and the program ends.
    if (!theApp.InitInstance() || s_ending)
        return 0;
    return app.exec();
}
