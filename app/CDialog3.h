#pragma once

#include "app/CExplorer1.h"
#include "platform/CDialogEx.h"

// The about page: the maker's web page in a browser control.
class CDialog3 : public CDialogEx
{
    DECLARE_DYNAMIC(CDialog3)

public:
    explicit CDialog3(CWnd* parent = nullptr);
    ~CDialog3() override;

    // The page address as built: https, the about host, the fixed path.
    static QString PageAddress();
    // True when the address is the one the build was made with.
    static bool IsAddressUnaltered(const QString& address);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Where the page address comes from; a check of the result guards the navigation.
    virtual QString BuildAddress() const { return PageAddress(); }

public:
    void OnBnClickedOk();

protected:
    DECLARE_MESSAGE_MAP()

    CExplorer1 m_explorer;
};
