#include "pages/DialogPageServices.h"

#include "platform/CWnd.h"

#include <QString>

#include <algorithm>

DialogPageServices::~DialogPageServices()
{
    showGrownText();
}

std::u16string DialogPageServices::readText(int controlId)
{
    if (!m_grownTextShown && controlId == m_grownControl)
        return m_grownText;
    if (const auto it = m_readTexts.find(controlId); it != m_readTexts.end())
        return it->second;
    const CWnd* field = m_page.GetDlgItem(controlId);
    std::u16string text = field ? field->GetWindowText().toStdU16String() : std::u16string();
    m_readTexts.emplace(controlId, text);
    return text;
}

void DialogPageServices::forgetReads()
{
    // A write may change more than its own field (a change handler), a message box lets the user type.
    if (!m_readTexts.empty())
        m_readTexts.clear();
}

void DialogPageServices::writeText(int controlId, const std::u16string& text)
{
    if (controlId == m_grownControl) {
        // This write replaces the grown text; the next grown write starts afresh.
        m_grownControl.reset();
        m_grownText.clear();
        m_grownTextShown = true;
    } else {
        // Whatever the write sets off (a change handler) finds every field as the command left it.
        showGrownText();
    }
    forgetReads();
    if (CWnd* field = m_page.GetDlgItem(controlId))
        field->SetWindowText(QString::fromStdU16String(text));
}

void DialogPageServices::writeGrownText(int controlId, const std::u16string& text, std::size_t unchanged)
{
    if (!m_page.GetDlgItem(controlId))
        return;
    if (controlId != m_grownControl) {
        showGrownText();
        m_grownControl = controlId;
        m_grownText.clear();
    }
    forgetReads();
    m_grownText.resize(std::min({unchanged, m_grownText.size(), text.size()}));
    m_grownText.append(text, m_grownText.size());
    m_grownTextShown = false;
}

void DialogPageServices::showGrownText()
{
    if (m_grownTextShown)
        return;
    m_grownTextShown = true;
    forgetReads();
    if (CWnd* field = m_page.GetDlgItem(*m_grownControl))
        field->SetWindowText(QString::fromStdU16String(m_grownText));
}

int DialogPageServices::messageBox(const std::u16string& text, const std::u16string& caption, unsigned type)
{
    showGrownText();
    forgetReads();
    return m_page.MessageBox(QString::fromStdU16String(text), QString::fromStdU16String(caption), type);
}
