#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <deque>

// Records every message box and answers it, so that no test ever blocks on a modal box.
class MessageRecorder final
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Answers to give, in order; when none is queued the answer is IDOK.
    void queueAnswer(int answer) { m_answers.push_back(answer); }
    const QList<platform::MessageRecord>& messages() const { return m_messages; }
    QStringList texts() const;
    QStringList captions() const;
    void clear() { m_messages.clear(); }

    // Called when a message arrives, before it is answered (to look at the page at that moment).
    std::function<void(const platform::MessageRecord&)> onMessage;

private:
    QList<platform::MessageRecord> m_messages;
    std::deque<int> m_answers;
    platform::MessageResponder m_previous;
};

namespace testsupport {

// Registers the program's dialog templates and icons once.
void registerResources();

// Shows the widget's window and waits until it is active, so that it has the keyboard focus.
bool showActive(QWidget* widget);

// Sends a key press and release to the widget that has the focus.
void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text into the focused widget character by character.
void typeToFocus(const QString& text);

} // namespace testsupport
