#pragma once

#include "platform/CObject.h"
#include "platform/Win.h"

#include <QIcon>
#include <QString>

#include <map>

class CWnd;

// Restart support flags of the application object.
inline constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;

// The process's application object. There is exactly one; its constructor registers it.
class CWinApp : public CObject
{
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's whole life; the process ends when it returns FALSE.
    virtual BOOL InitInstance();

    // Names the settings store; nothing is ever read or written there.
    void SetRegistryKey(const CString& key);
    HICON LoadIcon(int id);

    CString m_pszAppName;
    CString m_pszRegistryKey;
    CString m_pszProfileName;
    CWnd* m_pMainWnd = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;

private:
    std::map<int, QIcon> m_icons;
};

CWinApp* AfxGetApp();
// The application's name: the program file's name without directory and extension.
CString AfxGetAppName();
