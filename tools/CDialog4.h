#pragma once

#include "CDialog.h"

// The tools page: random glyph texts and rune keys.
class CDialog4 final : public CDialogEx
{
public:
    explicit CDialog4(CWnd* parent = nullptr);
};
