/*
 * Shows a modal message box with an OK button, plus Cancel when the type asks for MB_OKCANCEL, and
 * returns IDOK or IDCANCEL. When a responder has been installed through setMessageResponder, it
 * answers instead and no box appears. The responder lives in one heap slot that is never freed,
 * and both functions read and replace it.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

MessageResponder& responder()
{
    // Never deleted, so the slot can still be used while static objects are being destroyed.
    static auto* current = new MessageResponder;
    return *current;
}

} // namespace

MessageResponder setMessageResponder(MessageResponder next)
{
    // The slot is assigned right after the move, so whatever state the move leaves it in does not
    // matter.
    MessageResponder previous = std::move(responder());
    responder() = std::move(next);
    return previous;
}

int showMessageBox(CWnd* owner, QWidget* ownerWidget, const QString& text, const QString& caption, UINT type)
{
    // An empty std::function tests false, so without a responder the real box is shown.
    if (responder())
        return responder()(MessageRecord{text, caption, type, owner});

    QWidget* parent = ownerWidget ? ownerWidget->window() : nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    // Only the low four bits choose the buttons, so icon flags above them do not hide Cancel; any
    // other button set gets OK alone.
    if ((type & 0xF) == MB_OKCANCEL)
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    // Escape and the close box give Cancel where there is one, OK otherwise.
    box.setEscapeButton(cancel ? cancel : ok);
    box.exec();
    // Without Cancel both pointers may be null, and null == null would wrongly give IDCANCEL; the
    // `&& cancel` check keeps that case IDOK.
    return box.clickedButton() == cancel && cancel ? IDCANCEL : IDOK;
}

} // namespace platform
