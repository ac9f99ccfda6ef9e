/*
 * MessageRecorder replaces the platform's message responder for its lifetime: every box is
 * recorded, handed to onMessage, and answered from a queue. The destructor puts back the responder
 * that was there before. The testsupport helpers register resources once, show and activate a
 * window, and send keys to whichever widget has the focus at that moment.
 */
#include "tests/support/TestSupport.h"

#include "res/Resources.h"

#include <QApplication>
#include <QTest>

MessageRecorder::MessageRecorder()
{
    // Records first and calls onMessage before answering, then gives the next queued answer, or 1
    // when the queue is empty.
    m_previous = platform::setMessageResponder([this](const platform::MessageRecord& record) {
        m_messages.append(record);
        if (onMessage)
            onMessage(record);
        if (m_answers.empty())
            return 1; // IDOK
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageRecorder::~MessageRecorder()
{
    // Restores the earlier responder, so recorders that nest must end in reverse order.
    platform::setMessageResponder(std::move(m_previous));
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto& m : m_messages)
        out << m.text;
    return out;
}

QStringList MessageRecorder::captions() const
{
    QStringList out;
    for (const auto& m : m_messages)
        out << m.caption;
    return out;
}

namespace testsupport {

void registerResources()
{
    // Guard so that resources are registered only once per process, however many tests call this.
    static bool done = false;
    if (!done) {
        res::registerResources();
        done = true;
    }
}

bool showActive(QWidget* widget)
{
    QWidget* window = widget->window();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With no focused widget the key is dropped silently.
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClick(focus, key, modifiers);
}

void typeToFocus(const QString& text)
{
    for (const QChar c : text) {
        // Focus is looked up again for each character because a keystroke can move it; typing
        // stops if nothing has the focus.
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        QTest::keyClicks(focus, QString(c));
    }
}

} // namespace testsupport
