#include "platform/Widgets.h"

#include "platform/CDialog.h"

#include <QCloseEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

DialogWidget::DialogWidget(CDialog* owner, QWidget* parent, bool child) : QDialog(parent), m_owner(owner)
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

TabControlWidget::TabControlWidget(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setFocusPolicy(Qt::ClickFocus);
    connect(m_bar, &QTabBar::currentChanged, this, [this] {
        if (onSelChange)
            onSelChange();
    });
}

void TabControlWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), kStripHeight);
}

void TabControlWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, kStripHeight - 1, width(), height() - kStripHeight + 1);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_bar->sizeHint();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}
