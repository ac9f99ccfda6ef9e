#pragma once

#include "platform/EditModel.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

// What the edit controls behind CEdit have in common: one edit model (platform::EditModel) that holds the window
// text, the selection, the undo steps, the typing limit and the number style, and that the widget only shows. So
// both kinds keep the framework's rules that Qt's own fields do not: a typing limit binds what the user types,
// pastes, drops or commits from an input method, never what the program writes; a multi-line field reports only
// the user's edits, a single-line one the program's writes too.
class EditControl
{
public:
    virtual ~EditControl();

    QString windowText() const { return m_model.text(); }
    // A program write: replaces the whole text, ignores the typing limit.
    void setWindowText(const QString& text);

    // Typing limit in characters, as the window text counts them; -1 for none.
    void setTypingLimit(int limit) { m_model.setLimit(limit); }
    int typingLimit() const { return m_model.limit(); }
    // Typed characters other than the digits 0 to 9 are refused; pasted ones are not.
    void setNumberStyle(bool on) { m_model.setNumberStyle(on); }
    bool numberStyle() const { return m_model.numberStyle(); }

    // Selection in window-text positions.
    virtual void setSelection(int start, int end) = 0;
    virtual std::pair<int, int> selection() const = 0;
    virtual bool isMultiLine() const = 0;
    // The control's own paste of the clipboard text, under its typing limit.
    virtual void pasteClipboard() = 0;

    bool canUndo() const { return m_model.canUndo(); }
    bool canRedo() const { return m_model.canRedo(); }
    // The user's undo and redo (keys, context menu), one model step each.
    void undoEdit();
    void redoEdit();

    // Called for every change the control reports (EN_CHANGE).
    std::function<void()> onChange;

    static EditControl* fromWidget(QWidget* widget);

protected:
    // Shows the model's whole text anew, after a program write.
    virtual void applyText() = 0;
    // Shows what an edit of the model did, and its caret.
    virtual void display(const std::optional<platform::EditModel::Change>& change) = 0;
    virtual bool readOnly() const = 0;
    void reportUserChange();
    // What an input-method event does to the text before the widget shows its preedit, over [start, end): the
    // selection, or what the event replaces. A commit is typed text: the number style holds it back, the limit
    // cuts it as a paste; a composition that starts over a selection takes it away at once.
    std::optional<platform::EditModel::Change> inputMethodEdit(const QInputMethodEvent* event, qsizetype start,
                                                               qsizetype end);

    // The preedit the widget was last given to show.
    QString m_shownPreedit;

    platform::EditModel& model() { return m_model; }
    const platform::EditModel& model() const { return m_model; }

    // A key that Qt's fields take as typed text: what they insert for it. Ctrl with any other key, the keypad's
    // among them, types nothing.
    static bool isTypedInput(const QKeyEvent* event);
    // The framework's edit controls paste on Ctrl+V whether or not Shift is held; Qt's do not.
    static bool isShiftedPaste(const QKeyEvent* event);
    // Keys that only move the caret or the selection, or copy: Qt's field may have them, it changes no text for
    // them.
    static bool movesOrCopies(const QKeyEvent* event);

private:
    platform::EditModel m_model;
};
