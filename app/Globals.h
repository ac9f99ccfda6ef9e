#pragma once

#include "CDialog1.h"
#include "CDialog2.h"
#include "CDialog3.h"
#include "CDialog4.h"
#include "CVeltraneApp.h"

// The five process-wide objects, built in this order and destroyed in the reverse order.
extern CVeltraneApp theApp;
extern CDialog1 g_dlgEncrypt;
extern CDialog2 g_dlgDecrypt;
extern CDialog3 g_dlgAbout;
extern CDialog4 g_dlgTools;
