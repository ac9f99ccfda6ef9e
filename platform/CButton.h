#pragma once

#include "platform/CWnd.h"

// The window object of a push button.
class CButton : public CWnd
{
public:
    // As a click of the user: the parent's handler runs.
    void Click();
};
