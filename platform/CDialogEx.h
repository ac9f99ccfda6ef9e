#pragma once

#include "platform/CDialog.h"
#include "platform/CObject.h"

// The dialog that our pages and the main window derive from; it adds nothing that they use.
class CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)

public:
    using CDialog::CDialog;
};
