#pragma once

#include "platform/Win.h"

#include <span>

// A dialog template as data: the header and its controls in template order, which is
// the order of creation and of the tab stops. Positions and sizes are in dialog units.

enum class ControlKind
{
    Edit,    // single-line, or multi-line with ES_MULTILINE
    Button,  // push button
    Static,  // label
    Tab,     // tab control
    ActiveX, // a control named by its class id, created by a registered factory
};

struct DlgItemTemplate
{
    int id;
    ControlKind kind;
    const char* text; // UTF-8; for ActiveX, the class id
    int x;
    int y;
    int cx;
    int cy;
    DWORD style; // beyond WS_CHILD | WS_VISIBLE, which every control has
    DWORD exStyle;
};

struct DlgTemplate
{
    int id;
    const char* caption; // UTF-8, nullptr for none
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    DWORD exStyle;
    const char* fontName;
    int fontPointSize;
    std::span<const DlgItemTemplate> controls;
};
