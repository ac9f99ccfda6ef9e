#pragma once

#include "app/BrowserControl.h"

#include <QPointer>

// The about page's place for the browser, filled once its window has been painted for the first time: the browser
// takes longer to start than the whole window takes to appear.
class BrowserPlace : public BrowserControl
{
public:
    explicit BrowserPlace(QWidget* parent);

    // Whether the filling has begun.
    bool filled() const { return m_began; }

protected:
    // Called once, on a turn of the event loop after the first paint has been handed to the display.
    virtual void fill() = 0;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kLongestWaitForIdle = 100; // milliseconds

    void watchWindow();
    void begin();

    QPointer<QWidget> m_watchedWindow;
    bool m_painted = false;
    bool m_began = false;
};
