#include "pages/DialogPageServices.h"

#include "cipher/ControlIds.h"
#include "platform/CWnd.h"
#include "platform/EditControl.h"

#include <algorithm>

std::u16string DialogPageServices::readText(int controlId)
{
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
    writeGrownText(controlId, text, 0);
}

void DialogPageServices::writeGrownText(int controlId, const std::u16string& text, std::size_t unchanged)
{
    forgetReads();
    CWnd* field = m_page.GetDlgItem(controlId);
    if (!field)
        return;
    QWidget* widget = field->GetSafeHwnd();
    const bool pending = widget && widget == m_pendingWidget && m_pendingEdit->hasDeferredText();
    EditControl* edit = pending ? m_pendingEdit : EditControl::fromWidget(widget);
    if (!edit || controlId != IDC_RESULT_TEXT) {
        field->SetWindowText(QString::fromStdU16String(text));
        return;
    }
    // Showing every intermediate text would make a long command quadratic; nobody sees them anyway, since the
    // window is not painted while the command runs. The text is kept as it came, and only its new end is copied.
    if (!m_resultText)
        m_resultText = std::make_shared<std::u16string>();
    std::u16string& kept = *m_resultText;
    kept.resize(std::min({unchanged, kept.size(), text.size()}));
    kept.append(text, kept.size());
    if (pending)
        return;
    edit->setWindowTextDeferred(
        [kept = std::shared_ptr<const std::u16string>(m_resultText)] { return QString::fromStdU16String(*kept); });
    m_pendingWidget = widget;
    m_pendingEdit = edit;
}

int DialogPageServices::messageBox(const std::u16string& text, const std::u16string& caption, unsigned type)
{
    forgetReads();
    return m_page.MessageBox(QString::fromStdU16String(text), QString::fromStdU16String(caption), type);
}
