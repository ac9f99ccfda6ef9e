#pragma once

// Key presses go through PreTranslateMessage of the window objects around the focus, innermost first, before
// the focused widget sees them.
namespace platform {

// Installs the router on the application once it exists; later calls do nothing.
void installKeyRouting();

} // namespace platform

// Key state as the key that is being routed has it (falls back to the keyboard's state).
short GetAsyncKeyState(int vk);
