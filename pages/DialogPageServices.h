#pragma once

#include "cipher/PageServices.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

class CWnd;
class EditControl;

// The commands' view of a Qt page: its controls by number and its message boxes.
class DialogPageServices final : public cipher::PageServices
{
public:
    explicit DialogPageServices(CWnd& page) : m_page(page) {}

    // A field read again before any write or message gives the text read before: nothing else can change a
    // field in between, since no event is handled while a command runs outside its message boxes.
    std::u16string readText(int controlId) override;
    // The result field takes the text at once, but its widget shows it only at the next flush
    // (EditControl::flushAllDeferred): a command rewrites that field up to 2993 times.
    void writeText(int controlId, const std::u16string& text) override;
    // The result field keeps the text as the command's own string, adds only what is new, and
    // converts it once, when it is read or flushed.
    void writeGrownText(int controlId, const std::u16string& text, std::size_t unchanged) override;
    int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) override;

private:
    void forgetReads();

    CWnd& m_page;
    std::unordered_map<int, std::u16string> m_readTexts;
    // The newest text written into the result field, shared with the field until its flush.
    std::shared_ptr<std::u16string> m_resultText;
    // The field that shows that text at its next flush; until then a write only changes the text.
    QPointer<QWidget> m_pendingWidget;
    EditControl* m_pendingEdit = nullptr;
};
