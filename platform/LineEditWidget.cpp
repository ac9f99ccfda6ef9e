#include "platform/LineEditWidget.h"

#include "platform/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

LineEditWidget::LineEditWidget(QWidget* parent) : QLineEdit(parent)
{
    // Qt's own maximum of 32767 would cut program writes and pastes; the typing limit is the model's.
    setMaxLength(std::numeric_limits<int>::max());
    // Qt publishes a selection as unmarked text on the X selection; it is marked again at once, before any
    // other program can ask for it.
    connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this, [this] { markPublishedSelection(); });
    // Qt's layout of a long line may put a click's caret inside a surrogate pair, and it takes CR LF for two
    // characters: the caret and the selection go to the start of what they would split.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { keepCaretWhole(); });
}

void LineEditWidget::keepCaretWhole()
{
    if (m_showing)
        return;
    const QString& shown = model().text();
    if (text().size() != shown.size())
        return;
    const int caret = cursorPosition();
    if (!hasSelectedText()) {
        if (model().snapped(caret) != caret)
            setCursorPosition(int(model().snapped(caret)));
        return;
    }
    const int start = selectionStart();
    const int end = start + selectionLength();
    const int anchor = caret == start ? end : start;
    const int wholeAnchor = int(model().snapped(anchor));
    const int wholeCaret = int(model().snapped(caret));
    if (wholeAnchor != anchor || wholeCaret != caret) {
        if (wholeAnchor == wholeCaret)
            setCursorPosition(wholeCaret);
        else
            QLineEdit::setSelection(wholeAnchor, wholeCaret - wholeAnchor);
    }
}

// --- showing the model

void LineEditWidget::applyText()
{
    // As a program write leaves a single-line field: the caret at the end.
    model().select(model().length(), model().length());
    display(std::nullopt);
}

void LineEditWidget::display(const std::optional<platform::EditModel::Change>& change)
{
    m_showing = true;
    // setText also empties Qt's own undo history: nothing is ever undone behind the model's back.
    if (change || text() != model().text())
        setText(model().text());
    const int anchor = int(model().anchor());
    const int caret = int(model().caret());
    if (anchor == caret)
        setCursorPosition(caret);
    else
        QLineEdit::setSelection(anchor, caret - anchor);
    m_showing = false;
}

void LineEditWidget::takeSelection()
{
    // Qt's line field takes CR and LF for two characters; the model never puts a caret between them.
    if (!hasSelectedText()) {
        const qsizetype caret = model().snapped(cursorPosition());
        model().select(caret, caret);
        return;
    }
    const qsizetype start = model().snapped(selectionStart());
    const qsizetype end = model().snapped(selectionStart() + selectionLength());
    // Qt's caret is at one end of its selection; the other is the anchor.
    if (cursorPosition() == selectionStart())
        model().select(end, start);
    else
        model().select(start, end);
}

bool LineEditWidget::moveByCluster(const QKeyEvent* event)
{
    const bool next = event->matches(QKeySequence::MoveToNextChar) || event->matches(QKeySequence::SelectNextChar);
    const bool previous =
        event->matches(QKeySequence::MoveToPreviousChar) || event->matches(QKeySequence::SelectPreviousChar);
    // Right to left text goes the way Qt's layout shows it.
    if ((!next && !previous) || isRightToLeft() || text().isRightToLeft())
        return false;
    const bool select =
        event->matches(QKeySequence::SelectNextChar) || event->matches(QKeySequence::SelectPreviousChar);
    takeSelection();
    qsizetype caret = model().caret();
    if (!select && model().hasSelection())
        caret = next ? model().selectionEnd() : model().selectionStart();
    else
        caret = next ? model().nextCluster(caret) : model().previousCluster(caret);
    model().select(select ? model().anchor() : caret, caret);
    display(std::nullopt);
    // Qt's own moves put a selection on the X selection; this one does so too, marked secret.
    if (select && hasSelectedText() && QGuiApplication::clipboard()->supportsSelection())
        platform::writeSecretText(selectedText(), QClipboard::Selection);
    return true;
}

void LineEditWidget::setSelection(int start, int end)
{
    if (start < 0) {
        // As the framework has it: a start of -1 removes the selection and keeps the caret.
        setCursorPosition(cursorPosition());
        return;
    }
    const int length = int(model().length());
    start = int(model().snapped(std::clamp(start, 0, length)));
    end = int(model().snapped(end < 0 ? length : std::clamp(end, 0, length)));
    if (start == end)
        setCursorPosition(start);
    else
        QLineEdit::setSelection(start, end - start);
}

std::pair<int, int> LineEditWidget::selection() const
{
    if (!hasSelectedText())
        return {cursorPosition(), cursorPosition()};
    const int start = selectionStart();
    return {start, start + selectionLength()};
}

// --- the user's edits

void LineEditWidget::typeText(const QString& typed)
{
    takeSelection();
    // A typed text goes in whole or not at all.
    if (!model().takesTyped(typed)) {
        QApplication::beep();
        return;
    }
    display(model().replaceSelection(typed));
    reportUserChange();
}

void LineEditWidget::insertText(const QString& inserted)
{
    takeSelection();
    const qsizetype start = model().selectionStart();
    const qsizetype end = model().selectionEnd();
    const QString kept = model().fitted(inserted, start, end);
    if (kept.isEmpty() && start == end)
        return;
    const auto change = model().replace(start, end, kept);
    display(change);
    if (change)
        reportUserChange();
}

void LineEditWidget::eraseSelection()
{
    takeSelection();
    if (!model().hasSelection())
        return;
    display(model().replaceSelection(QString()));
    reportUserChange();
}

void LineEditWidget::pasteClipboard()
{
    if (isReadOnly())
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText())
        insertText(data->text());
}

bool LineEditWidget::deleteByKey(const QKeyEvent* event)
{
    const bool backward =
        (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) ||
        event->matches(QKeySequence::Backspace);
    const bool forward = event->matches(QKeySequence::Delete);
    const bool wordBack = event->matches(QKeySequence::DeleteStartOfWord) ||
                          (event->key() == Qt::Key_Backspace && event->modifiers() & Qt::ControlModifier);
    const bool wordOn = event->matches(QKeySequence::DeleteEndOfWord);
    const bool toEnd = event->matches(QKeySequence::DeleteEndOfLine);
    const bool whole = event->matches(QKeySequence::DeleteCompleteLine);
    if (!backward && !forward && !wordBack && !wordOn && !toEnd && !whole)
        return false;
    takeSelection();
    const qsizetype caret = model().caret();
    qsizetype from = model().selectionStart();
    qsizetype to = model().selectionEnd();
    if (whole) {
        from = 0;
        to = model().length();
    } else if (from == to) {
        if (backward) {
            from = model().previousDeletion(caret);
        } else if (forward) {
            to = model().nextCluster(caret);
        } else if (toEnd) {
            to = model().length();
        } else {
            // Words as Qt's caret finds them in the same text.
            const int was = cursorPosition();
            if (wordBack)
                cursorWordBackward(false);
            else
                cursorWordForward(false);
            // Qt's word ends may fall inside a flag it pairs otherwise: the deletion takes the whole one.
            const qsizetype other = model().onCluster(cursorPosition(), cursorPosition() > was);
            setCursorPosition(was);
            from = std::min(caret, other);
            to = std::max(caret, other);
        }
    }
    if (from == to)
        return true;
    display(model().replace(from, to, QString()));
    reportUserChange();
    return true;
}

void LineEditWidget::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        // Only the caret and copies: a read-only field changes nothing.
        if (event->matches(QKeySequence::Copy))
            copySecret();
        else if (movesOrCopies(event) || event->text().isEmpty())
            QLineEdit::keyPressEvent(event);
        else
            event->ignore();
        return;
    }
    if (isShiftedPaste(event) || event->matches(QKeySequence::Paste)) {
        pasteClipboard();
    } else if (event->matches(QKeySequence::Copy)) {
        copySecret();
    } else if (event->matches(QKeySequence::Cut)) {
        cutSecret();
    } else if (event->matches(QKeySequence::Undo)) {
        undoEdit();
    } else if (event->matches(QKeySequence::Redo)) {
        redoEdit();
    } else if (isTypedInput(event)) {
        typeText(event->text());
    } else if (deleteByKey(event)) {
    } else if (moveByCluster(event)) {
    } else if (movesOrCopies(event) || event->text().isEmpty()) {
        const int before = cursorPosition();
        const std::pair<int, int> selected = selection();
        QLineEdit::keyPressEvent(event);
        if (cursorPosition() != before || selection() != selected)
            keepCaretOnClusters(before);
        return;
    } else {
        // A key that types nothing (Enter, Escape, Alt+Tab, Ctrl with a keypad key): Qt's field must not insert
        // it, and the window may want it.
        event->ignore();
        return;
    }
    event->accept();
}

void LineEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    takeSelection();
    qsizetype start = model().selectionStart();
    qsizetype end = model().selectionEnd();
    if (start == end && event->replacementLength() > 0) {
        start = std::clamp<qsizetype>(model().caret() + event->replacementStart(), 0, model().length());
        end = std::clamp<qsizetype>(start + event->replacementLength(), start, model().length());
    }
    const auto change = inputMethodEdit(event, start, end);
    // A composition given up brings its selection back, once Qt has taken its preedit away: Qt takes away a
    // selection too when its preedit changes. Every other edit is shown before Qt shows the next preedit.
    const bool restored = change && model().hasSelection();
    if (change && !restored)
        display(change);
    // The preedit is Qt's to show, at a caret with nothing selected (a new preedit takes a selection away); it is
    // no part of the text.
    if (event->preeditString() != std::exchange(m_shownPreedit, event->preeditString()) && hasSelectedText())
        setCursorPosition(cursorPosition());
    QList<QInputMethodEvent::Attribute> attributes = event->attributes();
    attributes.removeIf([](const QInputMethodEvent::Attribute& a) { return a.type == QInputMethodEvent::Selection; });
    QInputMethodEvent rest(event->preeditString(), attributes);
    QLineEdit::inputMethodEvent(&rest);
    if (restored)
        display(change);
    if (change)
        reportUserChange();
    event->accept();
}

void LineEditWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (isReadOnly() || !data || !data->hasText()) {
        event->ignore();
        return;
    }
    // Qt's drop would insert behind the model's back; the text goes in where the drop is, cut to the limit.
    const int at = int(model().onCluster(cursorPositionAt(event->position().toPoint()), false));
    setCursorPosition(at);
    insertText(data->text());
    event->acceptProposedAction();
    setFocus();
}

bool LineEditWidget::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove)
        return QLineEdit::event(event);
    const int before = cursorPosition();
    const std::pair<int, int> selected = selection();
    const quint64 revision = model().revision();
    const bool handled = QLineEdit::event(event);
    // Only Qt's own placing: an edit (a middle-click paste) puts the caret where the model has it.
    if (model().revision() == revision && (cursorPosition() != before || selection() != selected))
        keepCaretOnClusters(std::nullopt);
    return handled;
}

void LineEditWidget::keepCaretOnClusters(std::optional<int> caretBefore)
{
    if (m_showing || text().size() != model().text().size())
        return;
    const int caret = cursorPosition();
    const int anchor = hasSelectedText()
                           ? (caret == selectionStart() ? selectionStart() + selectionLength() : selectionStart())
                           : caret;
    const auto [anchorStop, caretStop] = model().onClusters(anchor, caret, caretBefore);
    const int wholeAnchor = int(anchorStop);
    const int wholeCaret = int(caretStop);
    if (wholeCaret == caret && wholeAnchor == anchor)
        return;
    if (wholeAnchor == wholeCaret)
        setCursorPosition(wholeCaret);
    else
        QLineEdit::setSelection(wholeAnchor, wholeCaret - wholeAnchor);
    if (hasSelectedText() && QGuiApplication::clipboard()->supportsSelection())
        platform::writeSecretText(selectedText(), QClipboard::Selection);
}

void LineEditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X selection: a paste like any other.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            setCursorPosition(int(model().onCluster(cursorPositionAt(event->position().toPoint()), false)));
            insertText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// --- copies and the menu

void LineEditWidget::copySecret()
{
    if (hasSelectedText() && echoMode() == QLineEdit::Normal)
        platform::writeSecretText(selectedText(), QClipboard::Clipboard);
}

void LineEditWidget::cutSecret()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    copySecret();
    eraseSelection();
}

void LineEditWidget::markPublishedSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!hasFocus() || !hasSelectedText() || !clipboard->ownsSelection())
        return;
    const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
    if (data && !platform::isMarkedSecret(*data) && data->text() == selectedText())
        platform::writeSecretText(selectedText(), QClipboard::Selection);
}

void LineEditWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's entries would copy unmarked and edit behind the model's back; ours take their place. Qt names them as
    // its line field's translation does, with or without the shortcut behind a tab.
    struct Entry
    {
        QString label;
        const char* name;
        std::function<void()> run;
        bool enabled;
        bool history;
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const Entry entries[] = {
        {QLineEdit::tr("&Undo"), "edit-undo", [this] { undoEdit(); }, editable && canUndo(), true},
        {QLineEdit::tr("&Redo"), "edit-redo", [this] { redoEdit(); }, editable && canRedo(), true},
        {QLineEdit::tr("Cu&t"), "edit-cut", [this] { cutSecret(); }, editable && selected, false},
        {QLineEdit::tr("&Copy"), "edit-copy", [this] { copySecret(); }, selected && echoMode() == QLineEdit::Normal,
         false},
        {QLineEdit::tr("&Paste"), "edit-paste", [this] { pasteClipboard(); }, editable, false},
        {QLineEdit::tr("Delete"), "edit-delete", [this] { eraseSelection(); }, editable && selected, false},
    };
    for (QAction* action : menu->actions()) {
        const QString label = action->text().section(u'\t', 0, 0);
        for (const Entry& entry : entries) {
            if (label != entry.label)
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, entry.run);
            action->setObjectName(QString::fromLatin1(entry.name));
            // Qt's Undo and Redo ask its own history, which the model's edits keep empty.
            if (entry.history)
                action->setEnabled(entry.enabled);
            break;
        }
    }
    menu->popup(event->globalPos());
}
