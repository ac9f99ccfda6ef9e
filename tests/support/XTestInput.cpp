#include "tests/support/XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <vector>

namespace testsupport {

struct XTestInput::Connection
{
    Display* display = nullptr;
};

XTestInput::XTestInput() : m_connection(std::make_unique<Connection>())
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    m_connection->display = display;
}

XTestInput::~XTestInput()
{
    if (m_connection->display)
        XCloseDisplay(m_connection->display);
}

bool XTestInput::isOpen() const
{
    return m_connection->display != nullptr;
}

bool XTestInput::key(const char* keysymName, int modifiers)
{
    Display* display = m_connection->display;
    if (!display)
        return false;
    const KeySym symbol = XStringToKeysym(keysymName);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0)
        return false;
    std::vector<KeyCode> held;
    if (modifiers & Control)
        held.push_back(XKeysymToKeycode(display, XStringToKeysym("Control_L")));
    if (modifiers & Shift)
        held.push_back(XKeysymToKeycode(display, XStringToKeysym("Shift_L")));
    for (const KeyCode modifier : held)
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    XSync(display, False);
    return true;
}

void XTestInput::click(QPoint global)
{
    Display* display = m_connection->display;
    if (!display)
        return;
    XTestFakeMotionEvent(display, DefaultScreen(display), global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

} // namespace testsupport
