#include "app/BrowserPlace.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QTimer>

#include <utility>

BrowserPlace::BrowserPlace(QWidget* parent) : BrowserControl(parent)
{
    watchWindow();
}

bool BrowserPlace::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchWindow();
    return BrowserControl::event(event);
}

void BrowserPlace::watchWindow()
{
    if (m_painted || window() == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = window();
    m_watchedWindow->installEventFilter(this);
}

void BrowserPlace::begin()
{
    if (std::exchange(m_began, true))
        return;
    fill();
}

bool BrowserPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        m_watchedWindow->removeEventFilter(this);
        // After this paint has been handed to the display, and once the window has caught up with what came
        // meanwhile (the first input, the window manager's first questions), so that the filling adds no wait to
        // the first paint's; but not later than a moment after, for a window that is never idle.
        QTimer::singleShot(0, this, [this] {
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &BrowserPlace::begin, Qt::SingleShotConnection);
            QTimer::singleShot(kLongestWaitForIdle, this, &BrowserPlace::begin);
        });
    }
    return false;
}
