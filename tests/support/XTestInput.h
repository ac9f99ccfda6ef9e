#pragma once

#include <QPoint>

#include <memory>

// Keys and clicks sent through the X server's test extension: they reach the program as the user's own do, through
// the server, the keyboard map and Qt's X11 platform. The X headers stay in the .cpp; their macros clash with Qt.
namespace testsupport {

class XTestInput final
{
public:
    enum Modifier
    {
        NoModifier = 0,
        Shift = 1,
        Control = 2,
    };

    // Opens its own connection to $DISPLAY.
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // False without an X server or its test extension.
    bool isOpen() const;

    // A key by its keysym name ("a", "5", "Return", "BackSpace", "Right"), pressed and released with the modifiers
    // held around it.
    bool key(const char* keysymName, int modifiers = NoModifier);
    // A left click at a point of the screen.
    void click(QPoint global);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace testsupport
