/*
 * Produces real input at the X server through the XTEST extension, over a display connection that
 * it opens lazily from DISPLAY. available() checks the connection and the extension. click and
 * wheel move the pointer and then press and release a button, and key holds the requested
 * modifiers around one key.
 */
#include "tests/support/XTestInput.h"

// Xlib's macros (None, KeyPress, Bool ...) clash with Qt's names: nothing of Qt comes after these.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <vector>

namespace xtestinput {

namespace {

// A connection of our own: the events come from the server, whoever asks for them.
Display* display()
{
    // Opened on first use only; null when DISPLAY is unset or empty or the open fails, and click,
    // wheel and key use the result as it is, so they need available() to have returned true.
    static Display* connection = [] {
        const char* name = std::getenv("DISPLAY");
        return name && *name ? XOpenDisplay(name) : nullptr;
    }();
    return connection;
}

void moveTo(Display* dpy, QPoint global)
{
    // Screen -1 moves the pointer on the current screen.
    XTestFakeMotionEvent(dpy, -1, global.x(), global.y(), CurrentTime);
}

void pressAndRelease(Display* dpy, unsigned int button)
{
    XTestFakeButtonEvent(dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    // XSync waits until the server has taken the events, so they are queued before the caller goes
    // on.
    XSync(dpy, False);
}

} // namespace

bool available()
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    Display* dpy = display();
    return dpy && XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor);
}

void click(QPoint global)
{
    Display* dpy = display();
    moveTo(dpy, global);
    pressAndRelease(dpy, Button1);
}

void wheel(QPoint global, bool up)
{
    Display* dpy = display();
    moveTo(dpy, global);
    pressAndRelease(dpy, up ? Button4 : Button5);
}

bool key(const char* keysymName, int modifiers)
{
    Display* dpy = display();
    const KeySym symbol = XStringToKeysym(keysymName);
    // An unknown name or a keysym without a keycode returns false before any event is sent.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(dpy, symbol);
    if (code == 0)
        return false;
    std::vector<KeyCode> held;
    if (modifiers & Control)
        held.push_back(XKeysymToKeycode(dpy, XStringToKeysym("Control_L")));
    if (modifiers & Shift)
        held.push_back(XKeysymToKeycode(dpy, XStringToKeysym("Shift_L")));
    // Modifiers go down in the order Control then Shift and come up in reverse order after the
    // key.
    for (const KeyCode modifier : held)
        XTestFakeKeyEvent(dpy, modifier, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(dpy, *it, False, CurrentTime);
    XSync(dpy, False);
    return true;
}

} // namespace xtestinput
