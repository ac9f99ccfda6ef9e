#pragma once

#include "app/BrowserControl.h"

// The web browser lives in a module of its own, opened only once the main window is on the screen: its
// libraries take longer to load than the whole window takes to appear.
namespace browsermodule {

// The module's one entry point: makes the browser control inside a parent.
using Factory = BrowserControl* (*)(QWidget* parent);
inline constexpr char kFactorySymbol[] = "qirnaCreateBrowser";

} // namespace browsermodule
