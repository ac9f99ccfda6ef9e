#pragma once

#include "CDialog.h"

// The decryption page.
class CDialog2 final : public CDialogEx
{
public:
    explicit CDialog2(CWnd* parent = nullptr);
};
