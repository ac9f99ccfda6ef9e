#include "pages/DialogPageServices.h"

#include "platform/CWnd.h"
#include "cipher/ControlIds.h"

CWnd* DialogPageServices::control(int controlId)
{
    // The page's controls stay the same while a command runs.
    const auto [it, inserted] = m_controls.try_emplace(controlId, nullptr);
    if (inserted)
        it->second = m_page.GetDlgItem(controlId);
    return it->second;
}

std::u16string DialogPageServices::readText(int controlId)
{
    const CWnd* field = control(controlId);
    return field ? field->GetWindowText().toStdU16String() : std::u16string();
}

void DialogPageServices::writeText(int controlId, const std::u16string& text)
{
    CWnd* field = control(controlId);
    if (!field)
        return;
    const CString value = QString::fromStdU16String(text);
    // Showing every intermediate text would make a long command quadratic; nobody sees them anyway, since the
    // window is not painted while the command runs.
    if (auto* edit = dynamic_cast<CEdit*>(field); edit && controlId == IDC_RESULT_TEXT)
        edit->SetWindowTextDeferred(value);
    else
        field->SetWindowText(value);
}

int DialogPageServices::messageBox(const std::u16string& text, const std::u16string& caption, unsigned type)
{
    return m_page.MessageBox(QString::fromStdU16String(text), QString::fromStdU16String(caption), type);
}
