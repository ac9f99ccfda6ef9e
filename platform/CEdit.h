#pragma once

#include "platform/CWnd.h"
#include "platform/Win.h"

// The window object of an edit control, single- or multi-line.
class CEdit : public CWnd
{
public:
    void SetLimitText(UINT limit);
    void LimitText(int limit) { SetLimitText(UINT(limit)); }
    UINT GetLimitText() const;
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const;
    void Paste();
};
