#pragma once

// Properties that a dialog puts on the widgets of its controls.
namespace platform {

// The control's number (int).
inline constexpr char kControlIdProperty[] = "ctrlId";
// True on a control that takes its keys before the dialog does (the browser): key routing stops there.
inline constexpr char kKeysToControlProperty[] = "keysToControl";

} // namespace platform
