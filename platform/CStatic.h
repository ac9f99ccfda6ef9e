#pragma once

#include "platform/CWnd.h"

// The window object of a label.
class CStatic : public CWnd
{
};
