#pragma once

#include "CDialog.h"

// The encryption page.
class CDialog1 final : public CDialogEx
{
public:
    explicit CDialog1(CWnd* parent = nullptr);
};
