#pragma once

#include "app/BrowserPlace.h"

#include <QStringList>

#include <memory>

class QOpenGLContext;
class QThread;

// The about page's browser made inside this process, from its module, after the main window has been painted for
// the first time; an address opened before then is opened by the browser when it is made. It is the way off X11,
// where the browser's window cannot live in the main window as another process's window. The making is cut into steps,
// one per turn of the event loop, so that the window answers in between: the OpenGL context that Qt WebEngine looks for
// is made on a thread of its own, then the module's libraries are opened one by one, then the module, then the browser.
class BrowserHost final : public BrowserPlace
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

private:
    void fill() override;
    void nextStep();
    bool openNextLibrary();
    void openModule();
    void makeBrowser();

    QString m_modulePath;
    QString m_pendingAddress;
    std::unique_ptr<QThread> m_contextThread;
    std::shared_ptr<QOpenGLContext*> m_madeContext;
    QStringList m_libraries;
    void* m_factory = nullptr;
    BrowserControl* m_browser = nullptr;
};
