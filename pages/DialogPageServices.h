#pragma once

#include "cipher/PageServices.h"

#include <map>
#include <string>

class CWnd;

// The commands' view of a Qt page: its controls by number and its message boxes.
class DialogPageServices final : public cipher::PageServices
{
public:
    explicit DialogPageServices(CWnd& page) : m_page(page) {}

    std::u16string readText(int controlId) override;
    // The result field takes the text at once, but its widget shows it only at the next flush
    // (EditControl::flushAllDeferred): a command rewrites that field up to 2993 times.
    void writeText(int controlId, const std::u16string& text) override;
    int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) override;

private:
    CWnd* control(int controlId);

    CWnd& m_page;
    // A command reads the pointer cells at every unit; finding a control by number walks all 99 of them.
    std::map<int, CWnd*> m_controls;
};
