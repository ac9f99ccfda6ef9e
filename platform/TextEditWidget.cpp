#include "platform/TextEditWidget.h"

#include "platform/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// The block state that marks a piece of a long line.
constexpr int kPieceState = 1;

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

bool platform::continuesLine(const QTextBlock& block)
{
    return block.isValid() && block.userState() == kPieceState;
}

TextEditWidget::TextEditWidget(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Undo works on the window text; the document's own history would undo only what it shows.
    document()->setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &TextEditWidget::documentChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TextEditWidget::keepCaretOffPairs);
}

void TextEditWidget::keepCaretOffPairs()
{
    const QTextDocument* doc = document();
    const auto insidePair = [doc](int pos) {
        return pos > 0 && doc->characterAt(pos).isLowSurrogate() && doc->characterAt(pos - 1).isHighSurrogate();
    };
    QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    if (!insidePair(anchor) && !insidePair(position))
        return;
    cursor.setPosition(insidePair(anchor) ? anchor - 1 : anchor);
    cursor.setPosition(insidePair(position) ? position - 1 : position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// --- the one edit path

void TextEditWidget::edit(qsizetype start, qsizetype end, const QString& inserted)
{
    const QString& text = m_lines.text();
    start = std::clamp<qsizetype>(start, 0, text.size());
    end = std::clamp<qsizetype>(end, start, text.size());
    if (start == end && inserted.isEmpty())
        return;
    Step step{start, text.mid(start, end - start), inserted};
    replaceShown(start, end, inserted, start + inserted.size());
    m_undo.push_back(std::move(step));
    m_redo.clear();
    reportUserChange();
}

void TextEditWidget::replaceShown(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret)
{
    m_inEdit = true;
    showChange(m_lines.replace(start, end, inserted));
    placeCaret(caret);
    m_inEdit = false;
}

void TextEditWidget::showChange(const platform::LongLines::Change& change)
{
    if (change.removed == 0 && change.added == 0)
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(int(change.docFrom));
    cursor.setPosition(int(change.docTo), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (int i = change.first; i < change.first + change.added; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(m_lines.blockText(i).toString());
    }
    cursor.endEditBlock();
    markPieces(change.first - 1, change.first + change.added);
}

void TextEditWidget::markPieces(int fromBlock, int toBlock)
{
    const auto& blocks = m_lines.blocks();
    fromBlock = std::max(0, fromBlock);
    toBlock = std::min(int(blocks.size()) - 1, toBlock);
    QTextBlock block = document()->findBlockByNumber(fromBlock);
    for (int i = fromBlock; i <= toBlock && block.isValid(); ++i, block = block.next())
        block.setUserState(blocks[std::size_t(i)].before == platform::BlockBreak::Piece ? kPieceState : -1);
}

void TextEditWidget::rebuildDocument()
{
    m_inEdit = true;
    setPlainText(m_lines.documentText());
    const auto& blocks = m_lines.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].before == platform::BlockBreak::Piece)
            document()->findBlockByNumber(int(i)).setUserState(kPieceState);
    }
    m_inEdit = false;
}

void TextEditWidget::placeCaret(qsizetype windowPos)
{
    QTextCursor cursor(document());
    cursor.setPosition(int(m_lines.toDocument(windowPos)));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TextEditWidget::applyText(const QString& text)
{
    // As a program write leaves a field: no undo history, the caret at the start.
    m_lines.setText(text);
    m_undo.clear();
    m_redo.clear();
    m_foreignRemoval.reset();
    rebuildDocument();
}

void TextEditWidget::undoEdit()
{
    if (m_undo.empty() || isReadOnly())
        return;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    replaceShown(step.start, step.start + step.inserted.size(), step.removed, step.start + step.removed.size());
    m_redo.push_back(std::move(step));
    reportUserChange();
}

void TextEditWidget::redoEdit()
{
    if (m_redo.empty() || isReadOnly())
        return;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    replaceShown(step.start, step.start + step.removed.size(), step.inserted, step.start + step.inserted.size());
    m_undo.push_back(std::move(step));
    reportUserChange();
}

void TextEditWidget::documentChanged(int position, int removed, int added)
{
    // Ours, or a change of formats only.
    if (m_inEdit || removed == added)
        return;
    if (added == 0 && !m_resyncPosted) {
        const qsizetype from = m_lines.toWindow(position);
        const qsizetype to = m_lines.toWindow(position + removed);
        if (to > from)
            m_foreignRemoval = std::make_pair(from, to);
    }
    if (!m_resyncPosted) {
        m_resyncPosted = true;
        QTimer::singleShot(0, this, [this] { resync(); });
    }
}

void TextEditWidget::resync()
{
    m_resyncPosted = false;
    const auto removal = std::exchange(m_foreignRemoval, std::nullopt);
    qsizetype caret = std::min<qsizetype>(caretPosition(), m_lines.text().size());
    if (removal) {
        const auto [from, to] = *removal;
        m_undo.push_back(Step{from, m_lines.text().mid(from, to - from), QString()});
        m_redo.clear();
        m_lines.replace(from, to, {});
        caret = from;
    }
    rebuildDocument();
    placeCaret(caret);
    if (removal)
        reportUserChange();
}

// --- positions

std::pair<int, int> TextEditWidget::selection() const
{
    const QTextCursor cursor = textCursor();
    return {int(m_lines.toWindow(cursor.selectionStart())), int(m_lines.toWindow(cursor.selectionEnd()))};
}

int TextEditWidget::caretPosition() const
{
    return int(m_lines.toWindow(textCursor().position()));
}

QList<qsizetype> TextEditWidget::pieceStarts() const
{
    const auto starts = m_lines.pieceStarts();
    return QList<qsizetype>(starts.begin(), starts.end());
}

void TextEditWidget::setSelection(int start, int end)
{
    if (start < 0) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        return;
    }
    const int length = int(m_lines.text().size());
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, 0, length);
    QTextCursor cursor(document());
    cursor.setPosition(int(m_lines.toDocument(start)));
    cursor.setPosition(int(m_lines.toDocument(end)), QTextCursor::KeepAnchor);
    // The framework's selection request does not scroll the caret into view; setTextCursor does,
    // and so does the edit that is running (a paste, a typed key) once it has placed its text.
    const int scroll = verticalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(scroll);
    if (m_eventDepth > 0)
        m_heldScroll = scroll;
}

bool TextEditWidget::event(QEvent* event)
{
    ++m_eventDepth;
    const bool handled = QPlainTextEdit::event(event);
    endEvent();
    return handled;
}

bool TextEditWidget::viewportEvent(QEvent* event)
{
    ++m_eventDepth;
    const bool handled = QPlainTextEdit::viewportEvent(event);
    endEvent();
    return handled;
}

void TextEditWidget::endEvent()
{
    if (--m_eventDepth == 0 && m_heldScroll) {
        verticalScrollBar()->setValue(*m_heldScroll);
        m_heldScroll.reset();
    }
}

// --- what the user does

void TextEditWidget::typeText(const QString& text)
{
    const auto [start, end] = selection();
    const bool fits = typingLimit() < 0 || m_lines.text().size() - (end - start) + text.size() <= typingLimit();
    if (refusedByNumberStyle(text) || !fits) {
        QApplication::beep();
        return;
    }
    edit(start, end, text);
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
    const QString& text = m_lines.text();
    const qsizetype caret = start;
    if (backward) {
        // One character back: a surrogate pair or a CR LF whole.
        if (caret == 0)
            return true;
        qsizetype from = caret - 1;
        if (from > 0 && ((text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate()) ||
                         (text.at(from) == u'\n' && text.at(from - 1) == u'\r')))
            --from;
        edit(from, caret, QString());
    } else if (forward) {
        edit(caret, m_lines.nextCluster(caret), QString());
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
        const qsizetype other = m_lines.toWindow(cursor.position());
        edit(std::min(caret, other), std::max(caret, other), QString());
    }
    return true;
}

void TextEditWidget::moveByKey(QKeyEvent* event)
{
    const int before = textCursor().position();
    const qsizetype caretBefore = caretPosition();
    QPlainTextEdit::keyPressEvent(event);
    if (movesByCharacterOrWord(event) && textCursor().position() != before && caretPosition() == caretBefore)
        QPlainTextEdit::keyPressEvent(event);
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
    } else if (!deleteByKey(event)) {
        moveByKey(event);
        return;
    }
    event->accept();
}

void TextEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!isReadOnly() && (!commit.isEmpty() || event->replacementLength() > 0)) {
        auto [start, end] = selection();
        if (start == end && event->replacementLength() > 0) {
            const int caret = textCursor().position();
            start = int(m_lines.toWindow(caret + event->replacementStart()));
            end = int(m_lines.toWindow(caret + event->replacementStart() + event->replacementLength()));
        }
        // A commit is typed text: the number style holds it back, the limit cuts it as a paste; its line breaks
        // stay as they are.
        if (refusedByNumberStyle(commit)) {
            QApplication::beep();
        } else {
            const QString kept = fitToLimit(commit, m_lines.text().size(), end - start);
            if (!kept.isEmpty() || end > start)
                edit(start, end, kept);
        }
    }
    // The preedit is Qt's to show; it is no part of the text.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&rest);
    event->accept();
}

void TextEditWidget::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    // A paste or a drop: cut to the limit, not held back by the number style (the page's digit filter cuts it).
    const auto [start, end] = selection();
    const QString kept = fitToLimit(source->text(), m_lines.text().size(), end - start);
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
    const qsizetype at = m_lines.toWindow(cursorForPosition(event->position().toPoint()).position());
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
