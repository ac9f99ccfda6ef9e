#pragma once

#include "app/BrowserPlace.h"

#include <QAbstractNativeEventFilter>
#include <QProcess>

class QWindow;

// The about page's browser as a process of its own, whose window lives inside this place's window (X11 only).
// Qt WebEngine takes a good part of a second to start, all of it on the thread of the window that makes it: in
// another process, the main window goes on answering. The process starts after the first paint, once, and is told
// the addresses to open and the size of its place; as this place goes, its input ends, and it is not waited for.
//
// The keyboard follows the XEmbed rules, with the X input focus staying on the main window throughout: this place
// tells the browser when it has the focus, and passes on to the browser's window, in order, the keys it is given
// meanwhile. A click in the page comes here first, before any key typed after it, and gives this place the focus;
// without a window manager it also takes the X input focus back from whichever program holds it.
class BrowserProcessHost final : public BrowserPlace, public QAbstractNativeEventFilter
{
public:
    BrowserProcessHost(QWidget* parent, QString programPath);
    ~BrowserProcessHost() override;

    void navigate(const QString& address) override;

    // Whether this way can be taken: on X11.
    static bool available();

    // The browser's window once it is in place, 0 before and after its process.
    quint32 browserWindow() const { return m_browserWindow; }
    // The window the browser's window lives in, once the process has been started; 0 before.
    quint32 placeWindowId() const;
    // The process, while one runs; for tests.
    const QProcess* process() const { return m_process; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fill() override;
    void send(const QByteArray& line);
    void readOutput();
    void ended();
    bool isOwnChild(quint32 window) const;
    void takeFocusFromClick(quint32 time);
    void sendXEmbed(quint32 message, quint32 detail = 0);

    QString m_programPath;
    QByteArray m_unsent;
    QByteArray m_output;
    QProcess* m_process = nullptr;
    QWindow* m_placeWindow = nullptr;
    QWidget* m_container = nullptr;
    quint32 m_browserWindow = 0;
    quint32 m_xembedAtom = 0;
};
