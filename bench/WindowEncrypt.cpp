#include "app/CVeltraneDlg.h"
#include "app/Globals.h"
#include "bench/WindowEncryptInputs.h"
#include "platform/ResourceRegistry.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Xlib's names (None, Bool, KeyPress) clash with Qt's: after every Qt header.
#include "bench/XSession.h"

// A click on 加密 through the real window of the program on X11, to its completion message mapped, against the
// same click on a bare dialog that only writes the same cipher text into a plain QPlainTextEdit and shows a
// QMessageBox. The program's page is filled as a user does it: the rune key and the plain text pasted from the
// clipboard (which this benchmark owns), the grid cells typed. Clicks and keys are real X events (XTest). Rounds
// alternate between the two windows; the figure is the ratio of the medians. At the end the program's result is
// copied with 复制 and must equal the engine's cipher text.
// Usage: bench_window_encrypt PROGRAM BARE-DIALOG ROUNDS; prints the two medians in milliseconds.
namespace {

// Where the program's controls are, in its main window: the same window made here, on the same display, and gone
// again before the program starts.
std::map<int, QPoint> controlCentres()
{
    res::registerResources();
    AfxEnableControlContainer();
    platform::registerControlClass(QString::fromLatin1(kWebBrowserClassId),
                                   [](QWidget* parent) { return new QWidget(parent); });
    CVeltraneDlg main;
    std::map<int, QPoint> centres;
    if (!main.Create(IDD_MAIN, nullptr))
        return centres;
    QWidget* window = main.GetSafeHwnd();
    window->hide();
    std::vector<int> wanted{IDC_RUNE_KEY, IDC_INPUT_TEXT, IDC_RUN, IDC_COPY_RESULT};
    for (int k = 0; k < ids::kCellCount; ++k)
        wanted.push_back(ids::cellControl(k));
    for (int id : wanted) {
        if (CWnd* control = g_dlgEncrypt.GetDlgItem(id)) {
            QWidget* widget = control->GetSafeHwnd();
            centres[id] = widget->mapTo(window, widget->rect().center());
        }
    }
    main.DestroyWindow();
    // Its unmap goes out before anything else happens on the display.
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    return centres;
}

// The clipboard's text as UTF-8, asked for as a pasting program does.
std::optional<std::string> readClipboard(xsession::Session& session)
{
    Display* display = session.display();
    const Window own = XCreateSimpleWindow(display, session.root(), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "BENCH_CLIPBOARD", False);
    XConvertSelection(display, clipboard, utf8, property, own, CurrentTime);
    XFlush(display);
    bool ready = false;
    session.waitFor(5000, [&](const XEvent& event) {
        if (event.type != SelectionNotify || event.xselection.requestor != own)
            return false;
        ready = event.xselection.property == property;
        return true;
    });
    std::optional<std::string> text;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (ready &&
        XGetWindowProperty(display, own, property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count, &left,
                           &data) == Success &&
        type == utf8 && data)
        text = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    XDestroyWindow(display, own);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_window_encrypt PROGRAM BARE-DIALOG ROUNDS\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::map<int, QPoint> at = controlCentres();
    if (at.size() != ids::kCellCount + 4) {
        std::fprintf(stderr, "bench_window_encrypt: the encrypt page's controls were not found\n");
        return 1;
    }
    const QString expected = windowencrypt::cipherText();

    xsession::Session session;
    char* programArgs[] = {argv[1], nullptr};
    char* bareArgs[] = {argv[2], nullptr};
    const pid_t program = xsession::startProgram(programArgs);
    const Window main = session.waitForMap("Qirna Ruvi 3.3 241101 ", 60000, 0, program);
    const pid_t bare = xsession::startProgram(bareArgs);
    const Window dialog = session.waitForMap("bare encrypt", 60000, 0, bare);
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "bench_window_encrypt: %s\n", what);
        xsession::endProgram(program);
        xsession::endProgram(bare);
        return 1;
    };
    if (!main || !dialog)
        return fail("a window did not appear");
    session.moveWindow(main, 0, 0);
    session.moveWindow(dialog, 1300, 0);
    // The about page's browser starts after the first paint; the rounds begin once it has.
    session.waitFor(4000, [](const XEvent&) { return false; });

    // Filling the page as a user does, in a window that has the keyboard and has taken a first click.
    session.focusWindow(main);
    session.roundTrip(main);
    session.click(main, 2, 2);
    session.key(XK_Shift_L);
    session.roundTrip(main);
    const auto clickOn = [&](int id) {
        session.click(main, at.at(id).x(), at.at(id).y());
        session.roundTrip(main);
    };
    const auto pause = [&](double ms) { session.waitFor(ms, [](const XEvent&) { return false; }); };
    const auto paste = [&](int id, const QString& text) {
        // The window hears of the clipboard's new owner before the key, else it may paste what it had before; and
        // it is given time to ask for the text, which this benchmark hands over meanwhile.
        session.offerClipboard(text.toStdString());
        session.roundTrip(main);
        pause(200);
        clickOn(id);
        session.key(XK_a, {XK_Control_L});
        session.key(XK_v, {XK_Control_L});
        pause(300);
        session.roundTrip(main);
    };
    // The first paste of a session may come to nothing here: it goes first, and again after the other.
    paste(IDC_INPUT_TEXT, windowencrypt::plainText());
    paste(IDC_RUNE_KEY, windowencrypt::runeKey());
    paste(IDC_INPUT_TEXT, windowencrypt::plainText());
    for (int k = 0; k < ids::kCellCount; ++k) {
        clickOn(ids::cellControl(k));
        session.typeDigits(windowencrypt::cell(k).toStdString());
    }
    session.roundTrip(main);

    // One round: the click, then the completion message on the screen, closed again.
    const auto round = [&](Window window, int x, int y) -> std::optional<double> {
        session.focusWindow(window);
        session.roundTrip(window);
        const auto start = xsession::Clock::now();
        session.click(window, x, y);
        const Window box = session.waitForMap("", 60000, window);
        const double ms = xsession::millisecondsSince(start);
        if (!box)
            return std::nullopt;
        session.closeWindow(box);
        session.waitForUnmap(box, 10000);
        session.roundTrip(window);
        return ms;
    };
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    const int rounds = std::atoi(argv[3]);
    for (int i = 0; i <= rounds; ++i) {
        const auto p = round(main, at.at(IDC_RUN).x(), at.at(IDC_RUN).y());
        const auto b = round(dialog, 60, 25);
        if (!p || !b)
            return fail("no completion message");
        // The first round of each warms what a first click warms.
        if (i > 0) {
            programTimes.push_back(*p);
            bareTimes.push_back(*b);
        }
    }

    // The program's result, copied as the user copies it: it must be the engine's cipher text.
    session.focusWindow(main);
    if (!round(main, at.at(IDC_COPY_RESULT).x(), at.at(IDC_COPY_RESULT).y()))
        return fail("no message after the copy");
    const std::optional<std::string> copied = readClipboard(session);
    if (!copied || QString::fromStdString(*copied) != expected)
        return fail("the program's cipher text is not the engine's");
    xsession::endProgram(program);
    xsession::endProgram(bare);
    std::printf("%.2f %.2f\n", xsession::median(programTimes), xsession::median(bareTimes));
    return 0;
}
