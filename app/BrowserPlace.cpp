#include "app/BrowserPlace.h"

#include <QEvent>
#include <QTimer>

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

bool BrowserPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        m_watchedWindow->removeEventFilter(this);
        // After this paint has been handed to the display, not inside it.
        QTimer::singleShot(0, this, [this] {
            m_began = true;
            fill();
        });
    }
    return false;
}
