#include "app/Globals.h"

// All five in one file: C++ orders static construction only within a file.
CVeltraneApp theApp;
CDialog1 g_dlgEncrypt;
CDialog2 g_dlgDecrypt;
CDialog3 g_dlgAbout;
CDialog4 g_dlgTools;
