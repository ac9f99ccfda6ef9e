#pragma once

#include <QWidget>

#include <functional>

class QPaintEvent;
class QResizeEvent;
class QTabBar;

// A tab control: the strip of tabs on top, a frame below; pages are its children.
class TabControlWidget final : public QWidget
{
public:
    explicit TabControlWidget(QWidget* parent);
    QTabBar* bar() const { return m_bar; }
    // Called when the user changes the selection (never for the program's own changes).
    std::function<void()> onSelChange;
    // Height of the strip in pixels, whatever the font: the pages are placed below it.
    static constexpr int kStripHeight = 22;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* m_bar;
};
