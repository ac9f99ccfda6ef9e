#pragma once

#include <QPoint>

// Input as a user gives it: events that the X server itself makes (its XTEST extension) and sends to whatever
// window is under the pointer or has the focus, so that the server's and Qt's own hit-testing pick the target.
// Each call returns once the server has taken the events; a test then waits for Qt to receive them.
namespace xtestinput {

// False when the program runs on no X server, or one without XTEST.
bool available();

// At a point of the screen: a left click, or one notch of the mouse wheel (up: away from the user).
void click(QPoint global);
void wheel(QPoint global, bool up);
enum Modifier
{
    NoModifier = 0,
    Shift = 1,
    Control = 2,
};

// A press and release of a key by its X key symbol name ("5", "Escape", "BackSpace"), with the modifiers held
// around it; false where the display has no key for the name.
bool key(const char* keysymName, int modifiers = NoModifier);

} // namespace xtestinput
