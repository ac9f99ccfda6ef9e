#include "platform/EditControl.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

EditControl::~EditControl() = default;

EditControl* EditControl::fromWidget(QWidget* widget)
{
    return dynamic_cast<EditControl*>(widget);
}

void EditControl::setWindowText(const QString& text)
{
    m_model.setText(text);
    applyText();
    // A single-line field reports the program's write too; a multi-line one does not.
    if (!isMultiLine() && onChange)
        onChange();
}

void EditControl::undoEdit()
{
    if (readOnly())
        return;
    const auto change = m_model.undo();
    display(change);
    if (change)
        reportUserChange();
}

void EditControl::redoEdit()
{
    if (readOnly())
        return;
    const auto change = m_model.redo();
    display(change);
    if (change)
        reportUserChange();
}

void EditControl::reportUserChange()
{
    if (onChange)
        onChange();
}

std::optional<platform::EditModel::Change> EditControl::inputMethodEdit(const QInputMethodEvent* event, qsizetype start,
                                                                        qsizetype end)
{
    const QString commit = event->commitString();
    const bool composing = !event->preeditString().isEmpty();
    const bool replacing = event->replacementLength() > 0;
    if (commit.isEmpty() && !composing && !replacing)
        return m_model.giveUpComposition();
    if (!commit.isEmpty() && m_model.refusedByNumberStyle(commit)) {
        QApplication::beep();
        if (!composing)
            return m_model.giveUpComposition();
        // The preedit still goes on over the selection: it is taken away as at any composition's start, and comes
        // back if nothing is committed.
        return start < end ? m_model.startComposition(start, end) : std::nullopt;
    }
    if (!commit.isEmpty() || replacing) {
        const QString kept = m_model.fitted(commit, start, end);
        // No room for any of it: the composition ends as one given up, so that a later one cannot bring back
        // this one's selection.
        if (kept.isEmpty() && start == end)
            return composing ? std::nullopt : m_model.giveUpComposition();
        return m_model.replace(start, end, kept);
    }
    if (start < end)
        return m_model.startComposition(start, end);
    return std::nullopt;
}

bool EditControl::isTypedInput(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    if (event->modifiers() & Qt::ControlModifier) {
        // AltGr reaches us as Ctrl and Alt together, and types what the layout gives it.
        if (!(event->modifiers() & Qt::AltModifier))
            return false;
    }
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    if (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return true;
    // Tab is not text here: both kinds of field hand it on to the next control.
    return false;
}

bool EditControl::isShiftedPaste(const QKeyEvent* event)
{
    return event->key() == Qt::Key_V &&
           (event->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool EditControl::movesOrCopies(const QKeyEvent* event)
{
    static constexpr QKeySequence::StandardKey kKeys[] = {
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage,
        QKeySequence::MoveToPreviousPage,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine,
        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectNextPage,
        QKeySequence::SelectPreviousPage,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
        QKeySequence::Deselect,
        QKeySequence::Copy,
    };
    for (const auto key : kKeys) {
        if (event->matches(key))
            return true;
    }
    return false;
}
