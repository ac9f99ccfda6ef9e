#pragma once

#include "pages/KeyGridPage.h"

// The encryption page: the key-grid page whose button 1001 "加密" runs the encrypt command.
class CDialog1 final : public KeyGridPage
{
    DECLARE_DYNAMIC(CDialog1)

public:
    explicit CDialog1(CWnd* parent = nullptr);

protected:
    void OnBnClickedEncrypt();

    DECLARE_MESSAGE_MAP()
};
