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
// A press and release of a key without modifiers, by its X key symbol name ("5", "Escape").
void key(const char* keysymName);

} // namespace xtestinput
