#pragma once

#include "app/BrowserControl.h"

#include <QPointer>

// Holds the about page's place for the browser. The browser itself is made from its module after the main window
// has been painted for the first time, once; an address opened before then is opened by the browser when it is made.
class BrowserHost final : public BrowserControl
{
public:
    BrowserHost(QWidget* parent, QString modulePath);

    void navigate(const QString& address) override;

    // The browser once it is made; null before, or when its module could not be opened.
    BrowserControl* browser() const { return m_browser; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void makeBrowser();

    QString m_modulePath;
    QString m_pendingAddress;
    QPointer<QWidget> m_watchedWindow;
    bool m_tried = false;
    BrowserControl* m_browser = nullptr;
};
