#pragma once

#include "platform/CDialogEx.h"
#include "platform/CTabCtrl.h"
#include "platform/MessageMap.h"
#include "platform/Win.h"

#include <QPoint>

// The main window: a tab control with the four pages.
class CVeltraneDlg final : public CDialogEx
{
public:
    explicit CVeltraneDlg(CWnd* parent = nullptr);

    // Where the icon of the minimised window is drawn in its client area.
    static QPoint IconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight);
    // The tab control's client rectangle less the strip and the border.
    static CRect PageRect(const CRect& tabClient);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnBnClickedCancel();
    void OnTcnSelchangeTab(NMHDR* nmhdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    HICON m_hIcon;
    CTabCtrl m_tab;
};
