#pragma once

#include "app/CDialog3.h"
#include "app/CVeltraneApp.h"
#include "pages/CDialog1.h"
#include "pages/CDialog2.h"
#include "tools/CDialog4.h"

// The five process-wide objects, built in this order and destroyed in the reverse order.
extern CVeltraneApp theApp;
extern CDialog1 g_dlgEncrypt;
extern CDialog2 g_dlgDecrypt;
extern CDialog3 g_dlgAbout;
extern CDialog4 g_dlgTools;
