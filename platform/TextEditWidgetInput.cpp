#include "platform/Clipboard.h"
#include "platform/TextEditWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <utility>

// What the user does in a multi-line field: keys, input-method commits, pastes, drops and the context menu, each
// turned into an edit of the window text.
namespace {

bool deletesBackward(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) ||
           event->matches(QKeySequence::Backspace);
}

// Keys that move the caret by a character or a word: one that only crosses a piece break goes on to the next
// character, so that no key is spent on a place that holds none.
bool movesByCharacterOrWord(const QKeyEvent* event)
{
    for (const auto key :
         {QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar, QKeySequence::SelectNextChar,
          QKeySequence::SelectPreviousChar, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
          QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

} // namespace

void TextEditWidget::typeText(const QString& text)
{
    takeSelection();
    if (!model().takesTyped(text)) {
        QApplication::beep();
        return;
    }
    edit(model().selectionStart(), model().selectionEnd(), text);
}

void TextEditWidget::deleteSelection()
{
    const auto [start, end] = selection();
    edit(start, end, QString());
}

void TextEditWidget::cutSelection()
{
    const auto [start, end] = selection();
    if (start == end)
        return;
    copy();
    edit(start, end, QString());
}

void TextEditWidget::pasteClipboard()
{
    if (const QClipboard* clipboard = QGuiApplication::clipboard())
        insertFromMimeData(clipboard->mimeData());
}

bool TextEditWidget::deleteByKey(const QKeyEvent* event)
{
    const bool backward = deletesBackward(event);
    const bool forward = event->matches(QKeySequence::Delete);
    const bool word = event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord);
    const bool toLineEnd = event->matches(QKeySequence::DeleteEndOfLine);
    if (!backward && !forward && !word && !toLineEnd)
        return false;
    const auto [start, end] = selection();
    if (start != end) {
        edit(start, end, QString());
        return true;
    }
    const qsizetype caret = start;
    if (backward) {
        // One character back: a surrogate pair or a CR LF whole.
        if (caret > 0)
            edit(model().previousDeletion(caret), caret, QString());
    } else if (forward) {
        edit(caret, model().nextCluster(caret, m_lines.blockStartBefore(caret)), QString());
    } else if (toLineEnd) {
        edit(caret, m_lines.lineEnd(caret), QString());
    } else {
        // Words as Qt's caret finds them; a piece break is no word boundary of the text.
        const auto move =
            event->matches(QKeySequence::DeleteStartOfWord) ? QTextCursor::PreviousWord : QTextCursor::NextWord;
        QTextCursor cursor = textCursor();
        cursor.movePosition(move);
        if (m_lines.toWindow(cursor.position()) == caret)
            cursor.movePosition(move);
        // Qt's word ends may fall inside a flag it pairs otherwise: the deletion takes the whole one.
        const qsizetype word = m_lines.toWindow(cursor.position());
        const qsizetype other = model().onCluster(word, word > caret, m_lines.blockStartBefore(word));
        edit(std::min(caret, other), std::max(caret, other), QString());
    }
    return true;
}

bool TextEditWidget::moveByCluster(const QKeyEvent* event)
{
    const bool next = event->matches(QKeySequence::MoveToNextChar) || event->matches(QKeySequence::SelectNextChar);
    const bool previous =
        event->matches(QKeySequence::MoveToPreviousChar) || event->matches(QKeySequence::SelectPreviousChar);
    if (!next && !previous)
        return false;
    // Right to left text goes the way Qt's layout shows it.
    if (textCursor().block().textDirection() != Qt::LeftToRight || layoutDirection() != Qt::LeftToRight)
        return false;
    const bool select =
        event->matches(QKeySequence::SelectNextChar) || event->matches(QKeySequence::SelectPreviousChar);
    takeSelection();
    qsizetype caret = model().caret();
    if (!select && model().hasSelection())
        caret = next ? model().selectionEnd() : model().selectionStart();
    else
        caret = next ? model().nextCluster(caret, m_lines.blockStartBefore(caret))
                     : model().previousCluster(caret, m_lines.blockStartBefore(caret));
    QTextCursor cursor = textCursor();
    if (select)
        cursor.setPosition(int(m_lines.toDocument(model().anchor())));
    cursor.setPosition(int(m_lines.toDocument(caret)), select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    if (select)
        publishSelection();
    return true;
}

void TextEditWidget::publishSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

bool TextEditWidget::moveByPage(const QKeyEvent* event)
{
    const bool select =
        event->matches(QKeySequence::SelectPreviousPage) || event->matches(QKeySequence::SelectNextPage);
    const bool up =
        event->matches(QKeySequence::MoveToPreviousPage) || event->matches(QKeySequence::SelectPreviousPage);
    if (!up && !select && !event->matches(QKeySequence::MoveToNextPage))
        return false;
    QTextCursor cursor = textCursor();
    const int lines = std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
    const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    for (int i = 0; i < lines; ++i) {
        const int before = cursor.position();
        if (!cursor.movePosition(up ? QTextCursor::Up : QTextCursor::Down, mode) || cursor.position() == before)
            break;
    }
    setTextCursor(cursor);
    if (select)
        publishSelection();
    return true;
}

void TextEditWidget::moveByKey(QKeyEvent* event)
{
    if (moveByCluster(event))
        return;
    const QTextCursor before = textCursor();
    const qsizetype caretBefore = caretPosition();
    if (!moveByPage(event)) {
        QPlainTextEdit::keyPressEvent(event);
        if (movesByCharacterOrWord(event) && textCursor().position() != before.position() &&
            caretPosition() == caretBefore)
            QPlainTextEdit::keyPressEvent(event);
    }
    const QTextCursor after = textCursor();
    if (after.position() != before.position() || after.anchor() != before.anchor())
        keepCaretOnClusters(caretBefore);
}

void TextEditWidget::keepCaretOnClusters(std::optional<qsizetype> caretBefore)
{
    // The document must hold the window text: a drag that Qt moved away is taken over later.
    if (m_resyncPosted || m_inEdit)
        return;
    const QTextCursor cursor = textCursor();
    const qsizetype caret = m_lines.toWindow(cursor.position());
    const qsizetype anchor = m_lines.toWindow(cursor.anchor());
    const auto [wholeAnchor, wholeCaret] = model().onClusters(
        anchor, caret, caretBefore, m_lines.blockStartBefore(anchor), m_lines.blockStartBefore(caret));
    if (wholeCaret == caret && wholeAnchor == anchor)
        return;
    QTextCursor whole(document());
    whole.setPosition(int(m_lines.toDocument(wholeAnchor)));
    whole.setPosition(int(m_lines.toDocument(wholeCaret)), QTextCursor::KeepAnchor);
    setTextCursor(whole);
    if (whole.hasSelection())
        publishSelection();
}

void TextEditWidget::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (isShiftedPaste(event) || event->matches(QKeySequence::Paste)) {
        pasteClipboard();
    } else if (event->matches(QKeySequence::Cut)) {
        cutSelection();
    } else if (event->matches(QKeySequence::Undo)) {
        undoEdit();
    } else if (event->matches(QKeySequence::Redo)) {
        redoEdit();
    } else if (event->matches(QKeySequence::InsertParagraphSeparator) ||
               event->matches(QKeySequence::InsertLineSeparator)) {
        // Every Enter gives the framework's line break.
        typeText(QStringLiteral("\r\n"));
    } else if (isTypedInput(event)) {
        typeText(event->text());
    } else if (deleteByKey(event)) {
    } else if (movesOrCopies(event) || event->text().isEmpty()) {
        moveByKey(event);
        return;
    } else {
        // A key that types nothing (Alt+Tab, Ctrl with a keypad key): Qt's document must not take it, and the
        // window may want it.
        event->ignore();
        return;
    }
    event->accept();
}

void TextEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    takeSelection();
    qsizetype start = model().selectionStart();
    qsizetype end = model().selectionEnd();
    if (start == end && event->replacementLength() > 0) {
        const int caret = textCursor().position();
        start = m_lines.toWindow(std::max(0, caret + event->replacementStart()));
        end = m_lines.toWindow(std::max(0, caret + event->replacementStart() + event->replacementLength()));
    }
    const auto change = inputMethodEdit(event, start, end);
    // A composition given up brings its selection back, once Qt has taken its preedit away: Qt takes away a
    // selection too when its preedit changes. Every other edit is shown before Qt shows the next preedit.
    const bool restored = change && model().hasSelection();
    if (change && !restored) {
        // Qt shows its preedit in the caret's block and takes it away only there: it goes before the edit moves
        // the caret to another block, or it stays drawn in this one.
        if (!m_shownPreedit.isEmpty()) {
            QInputMethodEvent noPreedit;
            QPlainTextEdit::inputMethodEvent(&noPreedit);
            m_shownPreedit.clear();
        }
        display(change);
    }
    // The preedit is Qt's to show, at a caret with nothing selected (a new preedit takes a selection away); it is
    // no part of the text.
    if (event->preeditString() != std::exchange(m_shownPreedit, event->preeditString()) &&
        textCursor().hasSelection()) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QList<QInputMethodEvent::Attribute> attributes = event->attributes();
    attributes.removeIf([](const QInputMethodEvent::Attribute& a) { return a.type == QInputMethodEvent::Selection; });
    QInputMethodEvent rest(event->preeditString(), attributes);
    QPlainTextEdit::inputMethodEvent(&rest);
    if (restored)
        display(change);
    if (change)
        reportUserChange();
    event->accept();
}

void TextEditWidget::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    // A paste or a drop: cut to the limit, not held back by the number style (the page's digit filter cuts it).
    const auto [start, end] = selection();
    const QString kept = model().fitted(source->text(), start, end);
    if (kept.isEmpty() && start == end)
        return;
    edit(start, end, kept);
}

void TextEditWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (isReadOnly() || !data || !data->hasText()) {
        event->ignore();
        return;
    }
    // Qt's drop would edit the document behind the text's back; it only has its drop caret taken away.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    const qsizetype point = m_lines.toWindow(cursorForPosition(event->position().toPoint()).position());
    const qsizetype at = model().onCluster(point, false, m_lines.blockStartBefore(point));
    const auto* source = qobject_cast<const QWidget*>(event->source());
    const bool fromHere = source && (source == this || isAncestorOf(source));
    if (fromHere && event->dropAction() == Qt::MoveAction) {
        const auto [start, end] = selection();
        const QString& text = m_lines.text();
        if (at < start || at > end) {
            // A move is one edit over the span from the text to its new place.
            const QString moved = text.mid(start, end - start);
            if (at < start)
                edit(at, end, moved + text.mid(at, start - at));
            else
                edit(start, at, text.mid(end, at - end) + moved);
            placeCaret(at < start ? at + moved.size() : at);
        }
        // The text has moved already: the drag must not remove it a second time.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        setFocus();
        return;
    }
    placeCaret(at);
    insertFromMimeData(data);
    event->acceptProposedAction();
    setFocus();
}

void TextEditWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own entries would change the document behind the window text; ours take their place. Qt names its
    // entries, whatever their texts read.
    const bool selected = textCursor().hasSelection();
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        std::function<void()> run;
        if (name == u"edit-undo") {
            action->setEnabled(canUndo());
            run = [this] { undoEdit(); };
        } else if (name == u"edit-redo") {
            action->setEnabled(canRedo());
            run = [this] { redoEdit(); };
        } else if (name == u"edit-cut") {
            run = [this] { cutSelection(); };
        } else if (name == u"edit-copy") {
            run = [this] { copy(); };
        } else if (name == u"edit-paste") {
            run = [this] { pasteClipboard(); };
        } else if (name == u"edit-delete") {
            action->setEnabled(selected && !isReadOnly());
            run = [this] { deleteSelection(); };
        } else {
            continue;
        }
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, run);
    }
    menu->popup(event->globalPos());
}

QMimeData* TextEditWidget::createMimeDataFromSelection() const
{
    // Every copy, cut, drag and X selection of the field goes through here: the window text of the selection,
    // marked as a secret, and nothing else. On X11 each change of the selection publishes it, so the text is
    // cut out only when somebody asks for it. The clipboard takes the data over.
    const auto [start, end] = selection();
    return platform::secretMimeData(m_lines.text(), start, end - start).release();
}
