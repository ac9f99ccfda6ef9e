#pragma once

#include "platform/CWinApp.h"

// The application object: its InitInstance is the program's whole life.
class CVeltraneApp final : public CWinApp
{
public:
    CVeltraneApp();
    BOOL InitInstance() override;

    static const char* const kRegistryKey;
};
