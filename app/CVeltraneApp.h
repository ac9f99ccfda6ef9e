#pragma once

#include "platform/CWinApp.h"

// The application object: its InitInstance is the program's whole life.
class CVeltraneApp final : public CWinApp
{
public:
    CVeltraneApp();
    BOOL InitInstance() override;

    // Qt's own texts (the fields' context menus, the browser's) in Chinese, whatever the locale;
    // false when the translations are not installed.
    static bool installQtTranslations();

    static const char* const kRegistryKey;
};
