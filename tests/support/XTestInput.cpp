#include "tests/support/XTestInput.h"

// Xlib's macros (None, KeyPress, Bool ...) clash with Qt's names: nothing of Qt comes after these.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace xtestinput {

namespace {

// A connection of our own: the events come from the server, whoever asks for them.
Display* display()
{
    static Display* connection = [] {
        const char* name = std::getenv("DISPLAY");
        return name && *name ? XOpenDisplay(name) : nullptr;
    }();
    return connection;
}

void moveTo(Display* dpy, QPoint global)
{
    XTestFakeMotionEvent(dpy, -1, global.x(), global.y(), CurrentTime);
}

void pressAndRelease(Display* dpy, unsigned int button)
{
    XTestFakeButtonEvent(dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(dpy, button, False, CurrentTime);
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

void key(const char* keysymName)
{
    Display* dpy = display();
    const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
}

} // namespace xtestinput
