#pragma once

#include "app/BrowserPlace.h"

// The about page's browser made inside this process, from its module, once the main window has been painted; an
// address opened before then is opened by the browser when it is made. It is the way off X11, where the browser's
// window cannot live in the main window as another process's window. Opening the module and making the browser
// hold up the window for a moment (the README says how long).
class BrowserHost final : public BrowserPlace
{
public:
    BrowserHost(QWidget* parent, QString modulePath);

    void navigate(const QString& address) override;

    // The browser once it is made; null before, or when its module could not be opened.
    BrowserControl* browser() const { return m_browser; }

private:
    void fill() override;

    QString m_modulePath;
    QString m_pendingAddress;
    BrowserControl* m_browser = nullptr;
};
