#include "platform/DialogWidget.h"

#include "platform/CWnd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>

DialogWidget::DialogWidget(CWnd* owner, QWidget* parent, bool child) : QDialog(parent), m_owner(owner)
{
    // QDialog makes itself a window whatever it is given; a page is a plain child.
    if (child)
        setWindowFlags(Qt::Widget);
}

void DialogWidget::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_owner)
        m_owner->OnCmdMsg(WM_PAINT, 0, 0);
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // The close box gives the Cancel command; the dialog decides whether it ends.
    event->ignore();
    if (m_owner)
        m_owner->OnCmdMsg(WM_COMMAND, BN_CLICKED, IDCANCEL);
}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter, Escape and Tab are the dialog manager's (CDialog::PreTranslateMessage), not QDialog's.
    QWidget::keyPressEvent(event);
}
