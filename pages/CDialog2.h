#pragma once

#include "pages/KeyGridPage.h"

// The decryption page: the key-grid page whose button 1001 "解密" runs the decrypt command.
class CDialog2 final : public KeyGridPage
{
    DECLARE_DYNAMIC(CDialog2)

public:
    explicit CDialog2(CWnd* parent = nullptr);

protected:
    void OnBnClickedDecrypt();

    DECLARE_MESSAGE_MAP()
};
