#include "platform/TextEditWidget.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// The block state that marks a piece of a long line.
constexpr int kPieceState = 1;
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
