// A dialog application on the platform's entry point, ended by a signal while an OK/Cancel message box is open over
// its main window. At the end it prints one line: whether SIGHUP is ignored while the program runs, whether the box
// was up, what the box and the dialog returned, whether the private runtime folder is left, and the entry point's
// status. Usage: EndSignalProbe TERM|HUP|INT
#include "platform/AfxWinMain.h"
#include "platform/CDialog.h"
#include "platform/CWinApp.h"
#include "platform/MessageBox.h"
#include "platform/ResourceRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kTemplateId = 970;
constexpr DlgItemTemplate kControls[] = {
    {IDOK, ControlKind::Button, "OK", 10, 10, 40, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
constexpr DlgTemplate kTemplate{kTemplateId, "Probe", 0, 0, 100, 60, WS_SYSMENU, 0, "MS Shell Dlg", 8, kControls};

int s_signal = SIGTERM;
std::string s_runtimeFolder;
bool s_boxShown = false;
bool s_hangUpIgnored = false;
const char* s_boxAnswer = "none";
const char* s_dialogResult = "none";

const char* answerName(INT_PTR answer)
{
    return answer == IDCANCEL ? "cancel" : answer == IDOK ? "ok" : "other";
}

class ProbeApp final : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        struct sigaction hangUp = {};
        s_hangUpIgnored = ::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler == SIG_IGN;
        platform::registerDialogTemplate(&kTemplate);
        CDialog dialog(kTemplateId);
        m_pMainWnd = &dialog;
        QTimer::singleShot(0, [&dialog] {
            // The signal comes once the box is up, from inside its loop.
            QTimer::singleShot(0, [] {
                s_boxShown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                std::raise(s_signal);
            });
            const int answer = platform::showMessageBox(&dialog, dialog.GetSafeHwnd(), QStringLiteral("Clear?"),
                                                        QStringLiteral("Probe"), MB_OKCANCEL);
            s_boxAnswer = answerName(answer);
        });
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        s_runtimeFolder = runtime ? runtime : "";
        const INT_PTR result = dialog.DoModal();
        s_dialogResult = answerName(result);
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "HUP") == 0)
        s_signal = SIGHUP;
    else if (argc > 1 && std::strcmp(argv[1], "INT") == 0)
        s_signal = SIGINT;
    ProbeApp app;
    const int status = AfxWinMain(app, argc, argv);
    const bool left = !s_runtimeFolder.empty() && std::filesystem::exists(s_runtimeFolder);
    std::printf("HUP ignored=%s, box shown=%s, box=%s, dialog=%s, runtime folder made=%s, left=%s, status=%d\n",
                s_hangUpIgnored ? "yes" : "no", s_boxShown ? "yes" : "no", s_boxAnswer, s_dialogResult,
                s_runtimeFolder.empty() ? "no" : "yes", left ? "yes" : "no", status);
    return status;
}
