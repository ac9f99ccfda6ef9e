#pragma once

#include "cipher/PageServices.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

class CWnd;

// The commands' view of a Qt page: its controls by number and its message boxes. One object serves one command.
class DialogPageServices final : public cipher::PageServices
{
public:
    explicit DialogPageServices(CWnd& page) : m_page(page) {}
    // The command has ended: its field shows the newest grown text.
    ~DialogPageServices() override;
    DialogPageServices(const DialogPageServices&) = delete;
    DialogPageServices& operator=(const DialogPageServices&) = delete;

    // A field read again before any write or message gives the text read before: nothing else can change a
    // field in between, since no event is handled while a command runs outside its message boxes.
    std::u16string readText(int controlId) override;
    void writeText(int controlId, const std::u16string& text) override;
    // A command rewrites its result up to 2993 times. Each write is taken at once (a read gives it back), but
    // only its new end is copied, and the field's widget gets the text once: before the next message box or
    // when the command ends. Nobody sees the texts in between, since the window is not painted meanwhile.
    void writeGrownText(int controlId, const std::u16string& text, std::size_t unchanged) override;
    int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) override;

    // Puts the newest grown text into its field, if the field does not show it yet.
    void showGrownText();

private:
    void forgetReads();

    CWnd& m_page;
    std::unordered_map<int, std::u16string> m_readTexts;
    // The control of the last grown write and its whole text as the command wrote it.
    std::optional<int> m_grownControl;
    std::u16string m_grownText;
    bool m_grownTextShown = true;
};
