#include "platform/TabControlWidget.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>

namespace {

// The strip answers only on its tabs, as the platform's tab control is transparent to the mouse wherever no tab
// is hit: a click there reaches the window beneath, which takes no focus. A click on a tab focuses the strip and
// selects the tab. The wheel does nothing here; the page changes only when a tab is selected.
class TabStrip final : public QTabBar
{
public:
    explicit TabStrip(QWidget* parent) : QTabBar(parent)
    {
        // Qt would focus the strip on any click into it, before the strip sees where the click is.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (tabAt(event->position().toPoint()) >= 0)
            setFocus(Qt::MouseFocusReason);
        QTabBar::mousePressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

} // namespace

TabControlWidget::TabControlWidget(QWidget* parent) : QWidget(parent), m_bar(new TabStrip(this))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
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
