#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <utility>

class QKeyEvent;
class QWidget;

// What the edit controls behind CEdit have in common. They keep the framework's rules that Qt's own fields do not:
// a typing limit binds what the user types, pastes, drops or commits from an input method, never what the program
// writes; a multi-line field reports only the user's edits, a single-line one the program's writes too.
class EditControl
{
public:
    virtual ~EditControl();

    QString windowText() const;
    // A program write: replaces the whole text, ignores the typing limit.
    void setWindowText(const QString& text);

    // Typing limit in characters, as the window text counts them; -1 for none.
    void setTypingLimit(int limit) { m_limit = limit; }
    int typingLimit() const { return m_limit; }
    // Typed characters other than the digits 0 to 9 are refused; pasted ones are not.
    void setNumberStyle(bool on) { m_numberStyle = on; }
    bool numberStyle() const { return m_numberStyle; }

    // Selection in window-text positions.
    virtual void setSelection(int start, int end) = 0;
    virtual std::pair<int, int> selection() const = 0;
    virtual bool isMultiLine() const = 0;
    // The control's own paste of the clipboard text, under its typing limit.
    virtual void pasteClipboard() = 0;

    // Called for every change the control reports (EN_CHANGE).
    std::function<void()> onChange;

    static EditControl* fromWidget(QWidget* widget);

protected:
    virtual QString widgetText() const = 0;
    virtual void applyText(const QString& text) = 0;
    void reportUserChange();
    bool inProgramWrite() const { return m_programWrite; }
    // Cuts an insertion so that the field stays within its typing limit, never between CR and LF and never
    // inside a surrogate pair.
    QString fitToLimit(const QString& inserted, qsizetype currentLength, qsizetype selectedLength) const;
    // A typed text the number style refuses.
    bool refusedByNumberStyle(QStringView typed) const { return m_numberStyle && !allDigits(typed); }

    // A key that Qt's fields take as typed text: what they insert for it.
    static bool isTypedInput(const QKeyEvent* event);
    // The framework's edit controls paste on Ctrl+V whether or not Shift is held; Qt's do not.
    static bool isShiftedPaste(const QKeyEvent* event);
    static bool allDigits(QStringView text);

private:
    int m_limit = -1;
    bool m_numberStyle = false;
    bool m_programWrite = false;
};
