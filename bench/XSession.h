#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// What the window benchmarks do to a program's windows as a window manager and a user would: wait for a window
// to be mapped, ping it with _NET_WM_PING, click and type with XTest, and offer a text on the clipboard.
namespace xsession {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline std::string titleOf(Display* display, Window window)
{
    XTextProperty property{};
    std::string title;
    if (XGetWMName(display, window, &property) && property.value) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

inline pid_t startProgram(char** argv)
{
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        std::perror("exec");
        _exit(127);
    }
    return child;
}

inline void endProgram(pid_t child)
{
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

class Session
{
public:
    Session()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) {
            std::fprintf(stderr, "no display\n");
            std::exit(2);
        }
        m_root = DefaultRootWindow(m_display);
        // Map notices of top-level windows, and the answers to pings, which Qt sends to the root for structure notices.
        XSelectInput(m_display, m_root, SubstructureNotifyMask | StructureNotifyMask);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        m_ping = XInternAtom(m_display, "_NET_WM_PING", False);
        m_delete = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        m_pid = XInternAtom(m_display, "_NET_WM_PID", False);
        m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        m_targets = XInternAtom(m_display, "TARGETS", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        // A window of our own, to own the clipboard.
        m_own = XCreateSimpleWindow(m_display, m_root, 0, 0, 1, 1, 0, 0, 0);
        XSync(m_display, False);
    }
    ~Session() { XCloseDisplay(m_display); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Display* display() const { return m_display; }
    Window root() const { return m_root; }

    // Waits for the next map of a top-level window (with the title, and of the process, when given); 0 when none
    // comes in time.
    Window waitForMap(const std::string& title, double timeoutMs, Window except = 0, pid_t pid = 0)
    {
        Window found = 0;
        waitFor(timeoutMs, [&](const XEvent& event) {
            if (event.type != MapNotify || event.xmap.override_redirect || event.xmap.window == except)
                return false;
            if (!title.empty() && titleOf(m_display, event.xmap.window) != title)
                return false;
            if (pid && pidOf(event.xmap.window) != pid)
                return false;
            found = event.xmap.window;
            return true;
        });
        return found;
    }

    bool waitForUnmap(Window window, double timeoutMs)
    {
        // Seen from the root, the event's own window is the root; the window it is about comes apart.
        return waitFor(timeoutMs, [&](const XEvent& event) {
            return (event.type == UnmapNotify && event.xunmap.window == window) ||
                   (event.type == DestroyNotify && event.xdestroywindow.window == window);
        });
    }

    // The process that made a window, as it says itself (_NET_WM_PID); 0 when it does not.
    pid_t pidOf(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(m_display, window, m_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left,
                               &data) == Success &&
            data && count == 1 && format == 32)
            pid = pid_t(*reinterpret_cast<const unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    // Sends ping number `id`; its answer comes back through handle().
    void sendPing(Window window, long id) { sendProtocol(window, m_ping, long(window), id); }

    // The ping number of an answer, if the event is one.
    std::optional<long> pingAnswer(const XEvent& event) const
    {
        if (event.type != ClientMessage || event.xclient.message_type != m_protocols ||
            Atom(event.xclient.data.l[0]) != m_ping || event.xclient.window != m_root)
            return std::nullopt;
        return event.xclient.data.l[3];
    }

    // One round trip through the window's event queue: a ping and its answer; false when none comes in time.
    bool roundTrip(Window window, double timeoutMs = 10000)
    {
        const long id = ++m_pingCount + (1L << 24);
        sendPing(window, id);
        return waitFor(timeoutMs, [&](const XEvent& event) { return pingAnswer(event) == id; });
    }

    void closeWindow(Window window) { sendProtocol(window, m_delete); }

    // A window manager's message to a window: one of the WM_PROTOCOLS, with what that protocol adds.
    void sendProtocol(Window window, Atom protocol, long data2 = 0, long data3 = 0)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(protocol);
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = data2;
        event.xclient.data.l[3] = data3;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // As a window manager would, without one: place a window and give it the keyboard.
    void moveWindow(Window window, int x, int y)
    {
        XMoveWindow(m_display, window, x, y);
        XSync(m_display, False);
    }
    void focusWindow(Window window)
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    // A click of the first button at a point of a window.
    void click(Window window, int x, int y)
    {
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        XTranslateCoordinates(m_display, window, m_root, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        // Past this round trip the server has handed the events on: what is sent next comes after them.
        XSync(m_display, False);
    }

    // A key, pressed and released, with modifier keys held around it.
    void key(KeySym keysym, const std::vector<KeySym>& modifiers = {})
    {
        for (KeySym m : modifiers)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, m), True, CurrentTime);
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), True, CurrentTime);
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), False, CurrentTime);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *m), False, CurrentTime);
        XSync(m_display, False);
    }

    void typeDigits(const std::string& digits)
    {
        for (char c : digits)
            key(XStringToKeysym(std::string(1, c).c_str()));
    }

    // Offers a UTF-8 text on the clipboard until another client takes it; requests are answered in handle().
    void offerClipboard(std::string utf8)
    {
        m_clipboardText = std::move(utf8);
        XSetSelectionOwner(m_display, m_clipboard, m_own, CurrentTime);
        XSync(m_display, False);
    }

    // Waits until `done` says so for an event, answering clipboard requests meanwhile; false on time-out.
    bool waitFor(double timeoutMs, const std::function<bool(const XEvent&)>& done)
    {
        const auto start = Clock::now();
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                handle(event);
                if (done(event))
                    return true;
            }
            const double left = timeoutMs - millisecondsSince(start);
            if (left <= 0)
                return false;
            waitForInput(left);
        }
    }

    // Blocks until the server has sent something or the time is up.
    void waitForInput(double timeoutMs)
    {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(m_display), &fds);
        timeval tv{long(timeoutMs / 1000), long(std::fmod(timeoutMs, 1000.0) * 1000)};
        select(ConnectionNumber(m_display) + 1, &fds, nullptr, nullptr, &tv);
    }

private:
    void handle(const XEvent& event)
    {
        if (event.type != SelectionRequest)
            return;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property ? request.property : request.target;
        if (request.target == m_targets) {
            const Atom offered[] = {m_targets, m_utf8};
            XChangeProperty(m_display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == m_utf8) {
            XChangeProperty(m_display, request.requestor, reply.property, m_utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_clipboardText.data()),
                            int(m_clipboardText.size()));
        } else {
            reply.property = None;
        }
        XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_display);
    }

    Display* m_display = nullptr;
    Window m_root = 0;
    Window m_own = 0;
    Atom m_protocols = 0;
    Atom m_ping = 0;
    Atom m_delete = 0;
    Atom m_pid = 0;
    Atom m_clipboard = 0;
    Atom m_targets = 0;
    Atom m_utf8 = 0;
    long m_pingCount = 0;
    std::string m_clipboardText;
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace xsession
