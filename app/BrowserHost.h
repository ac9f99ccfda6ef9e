#pragma once

#include "app/BrowserControl.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class QOpenGLContext;
class QThread;

// Holds the about page's place for the browser. The browser itself is made from its module after the main window
// has been painted for the first time, once; an address opened before then is opened by the browser when it is made.
// The making is cut into steps, one per turn of the event loop, so that the window answers in between: the OpenGL
// context that Qt WebEngine looks for is made on a thread of its own, then the module's libraries are opened one by
// one, then the module, then the browser.
class BrowserHost final : public BrowserControl
{
public:
    BrowserHost(QWidget* parent, QString modulePath);
    ~BrowserHost() override;

    void navigate(const QString& address) override;

    // The browser once it is made; null before, or when its module could not be opened.
    BrowserControl* browser() const { return m_browser; }

    // The libraries a module names as its own, in the order to open them one by one: those it names last, which the
    // earlier ones tend to need, first. Empty when the file cannot be read as a 64-bit shared object.
    static QStringList neededLibraries(const QString& modulePath);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void startMaking();
    void nextStep();
    bool openNextLibrary();
    void openModule();
    void makeBrowser();

    QString m_modulePath;
    QString m_pendingAddress;
    QPointer<QWidget> m_watchedWindow;
    bool m_tried = false;
    std::unique_ptr<QThread> m_contextThread;
    std::shared_ptr<QOpenGLContext*> m_madeContext;
    QStringList m_libraries;
    void* m_factory = nullptr;
    BrowserControl* m_browser = nullptr;
};
