#include "platform/TextEditWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// The block state that marks a piece of a long line.
constexpr int kPieceState = 1;
// Window units from which an edit that replaces most of the text gets a document of its own.
constexpr qsizetype kWholeTextEdit = 1 << 15;
} // namespace

bool platform::continuesLine(const QTextBlock& block)
{
    return block.isValid() && block.userState() == kPieceState;
}

TextEditWidget::TextEditWidget(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Our documents belong to the widget, so that Qt does not delete the one taken off for the spare.
    useDocument(newDocument());
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TextEditWidget::keepCaretOffPairs);
}

QTextDocument* TextEditWidget::newDocument()
{
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    doc->setDefaultFont(document()->defaultFont());
    doc->setDefaultTextOption(document()->defaultTextOption());
    doc->setDocumentMargin(document()->documentMargin());
    // Undo works on the window text; the document's own history would undo only what it shows.
    doc->setUndoRedoEnabled(false);
    connect(doc, &QTextDocument::contentsChange, this, &TextEditWidget::documentChanged);
    return doc;
}

void TextEditWidget::useDocument(QTextDocument* doc)
{
    const bool inEdit = std::exchange(m_inEdit, true);
    // The field's font goes to the document it shows; one kept aside missed a change of it.
    if (doc->defaultFont() != document()->defaultFont())
        doc->setDefaultFont(document()->defaultFont());
    setDocument(doc);
    m_inEdit = inEdit;
}

void TextEditWidget::dropSpare()
{
    delete std::exchange(m_spare, nullptr);
    m_spareLines = platform::LongLines();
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

void TextEditWidget::takeSelection()
{
    const QTextCursor cursor = textCursor();
    model().select(m_lines.toWindow(cursor.anchor()), m_lines.toWindow(cursor.position()));
}

void TextEditWidget::edit(qsizetype start, qsizetype end, const QString& inserted)
{
    const auto change = model().replace(start, end, inserted);
    display(change);
    if (change)
        reportUserChange();
}

void TextEditWidget::display(const std::optional<platform::EditModel::Change>& change)
{
    m_inEdit = true;
    if (change) {
        const QStringView added = QStringView(model().text()).mid(change->start, change->added);
        // Most of the text goes, or comes back by undo or redo: documents are swapped, the old one kept aside.
        // Qt edits a document block by block, and a text of short lines is a block each.
        const qsizetype kept = model().text().size() - change->added;
        const bool mostGoes = change->removed > kWholeTextEdit && change->removed > 2 * model().text().size();
        const bool spareComes = change->added > kWholeTextEdit && change->added > 2 * kept && m_spare &&
                                m_spareLines.text() == model().text();
        if (mostGoes || spareComes) {
            QTextDocument* const shown = document();
            platform::LongLines before = std::move(m_lines);
            if (spareComes) {
                // Back to the text the spare shows, in the blocks it shows it in.
                m_lines = std::move(m_spareLines);
                useDocument(m_spare);
            } else {
                m_lines = before;
                m_lines.replace(change->start, change->start + change->removed, added);
                showInNewDocument();
            }
            m_spare = shown;
            m_spareLines = std::move(before);
        } else {
            showChange(m_lines.replace(change->start, change->start + change->removed, added));
        }
    }
    if (model().hasSelection()) {
        // A composition given up brings its selection back.
        QTextCursor cursor(document());
        cursor.setPosition(int(m_lines.toDocument(model().anchor())));
        cursor.setPosition(int(m_lines.toDocument(model().caret())), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    } else {
        placeCaret(model().caret());
    }
    m_inEdit = false;
}

void TextEditWidget::showChange(const platform::LongLines::Change& change)
{
    if (change.removed == 0 && change.added == 0)
        return;
    // Where the new blocks are most of the document (an undo after all of it was deleted, a paste into an empty
    // field), Qt makes the document faster from its whole text than block by block.
    const int kept = int(m_lines.blocks().size()) - change.added;
    if (change.added > 64 && change.added > 2 * kept) {
        rebuildDocument();
        return;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(int(change.docFrom));
    cursor.setPosition(int(change.docTo), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // One insertion: Qt starts a block at each LF, and no block's text holds a character it breaks at.
    QString inserted;
    for (int i = change.first; i < change.first + change.added; ++i) {
        if (i > 0)
            inserted.append(u'\n');
        inserted.append(m_lines.blockText(i));
    }
    cursor.insertText(inserted);
    cursor.endEditBlock();
    markPieces(change.first - 1, change.first + change.added);
}

void TextEditWidget::showInNewDocument()
{
    // Filled before it is shown: the view lays it out once. It holds what is left of the text.
    QTextDocument* const fresh = m_spare ? m_spare : newDocument();
    const bool inEdit = std::exchange(m_inEdit, true);
    fresh->setPlainText(m_lines.documentText());
    markPieces(fresh);
    m_inEdit = inEdit;
    useDocument(fresh);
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

void TextEditWidget::markPieces(QTextDocument* doc) const
{
    const auto& blocks = m_lines.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].before == platform::BlockBreak::Piece)
            doc->findBlockByNumber(int(i)).setUserState(kPieceState);
    }
}

void TextEditWidget::rebuildDocument()
{
    const bool inEdit = std::exchange(m_inEdit, true);
    // The document's own, not the field's setPlainText: that one also sets one format over every block again.
    document()->setPlainText(m_lines.documentText());
    markPieces(document());
    setTextCursor(QTextCursor(document()));
    m_inEdit = inEdit;
}

void TextEditWidget::placeCaret(qsizetype windowPos)
{
    QTextCursor cursor(document());
    cursor.setPosition(int(m_lines.toDocument(windowPos)));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TextEditWidget::applyText()
{
    // As a program write leaves a multi-line field: no undo history, the caret at the start.
    m_lines.setText(model().text());
    m_foreignRemoval.reset();
    dropSpare();
    rebuildDocument();
}

void TextEditWidget::documentChanged(int position, int removed, int added)
{
    // Ours, or a change of formats only.
    if (m_inEdit || removed == added)
        return;
    // Every edit of the user goes through the model before it reaches the document; what is left is the source
    // of a drag that Qt moved away, which it removes once the drop is done.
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
    std::optional<platform::EditModel::Change> change;
    if (removal) {
        change = model().replace(removal->first, removal->second, QString());
        if (change)
            m_lines.replace(change->start, change->start + change->removed, {});
        caret = removal->first;
    }
    rebuildDocument();
    placeCaret(caret);
    if (change)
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
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    const QTextCursor before = textCursor();
    const quint64 revision = model().revision();
    const bool handled = QPlainTextEdit::viewportEvent(event);
    // Only Qt's own placing: an edit (a middle-click paste, a drag moved) puts the caret where the model has it.
    if (mouse && model().revision() == revision &&
        (textCursor().position() != before.position() || textCursor().anchor() != before.anchor()))
        keepCaretOnClusters(std::nullopt);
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

// --- clicks

TextEditWidget::ViewTop TextEditWidget::viewTop() const
{
    const QTextBlock top = firstVisibleBlock();
    return {top.blockNumber(), verticalScrollBar()->value() - top.firstLineNumber()};
}

void TextEditWidget::restoreView(ViewTop top)
{
    const QTextBlock block = document()->findBlockByNumber(top.block);
    if (block.isValid())
        verticalScrollBar()->setValue(block.firstLineNumber() + top.line);
}

void TextEditWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The view stays where the user clicked: Qt scrolls to the end of the word it selects, and a third click
    // would then fall elsewhere.
    const ViewTop top = viewTop();
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_doubleClickAt = QDateTime::currentMSecsSinceEpoch();
    selectAcrossPieces(false);
    restoreView(top);
}

void TextEditWidget::mousePressEvent(QMouseEvent* event)
{
    const bool triple = event->button() == Qt::LeftButton && m_doubleClickAt >= 0 &&
                        QDateTime::currentMSecsSinceEpoch() - m_doubleClickAt < QApplication::doubleClickInterval();
    m_doubleClickAt = -1;
    const ViewTop top = viewTop();
    QPlainTextEdit::mousePressEvent(event);
    // Qt's own triple click selects the block, and with it the break after it.
    if (triple && textCursor().hasSelection()) {
        selectAcrossPieces(true);
        restoreView(top);
    }
}

void TextEditWidget::selectAcrossPieces(bool wholeLine)
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const QString& text = m_lines.text();
    qsizetype start = m_lines.toWindow(cursor.selectionStart());
    qsizetype end = m_lines.toWindow(cursor.selectionEnd());
    const qsizetype lineFrom = m_lines.lineStart(start);
    const qsizetype lineTo = m_lines.lineEnd(start);
    if (wholeLine) {
        const QTextBlock block = document()->findBlock(cursor.selectionStart());
        const bool withBreak = cursor.selectionEnd() > block.position() + block.length() - 1;
        start = lineFrom;
        end = withBreak ? lineTo + platform::breakLength(platform::lineBreakAt(text, lineTo)) : lineTo;
    } else {
        // Only a word that meets a piece break goes on past it.
        const auto atPieceBreak = [this](qsizetype pos) {
            const int doc = int(m_lines.toDocument(pos));
            const QTextBlock block = document()->findBlock(doc);
            return block.position() == doc && platform::continuesLine(block);
        };
        const bool startAtBreak = start > lineFrom && atPieceBreak(start);
        const bool endAtBreak = end < lineTo && atPieceBreak(end);
        if (!startAtBreak && !endAtBreak)
            return;
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, QStringView(text).mid(lineFrom, lineTo - lineFrom));
        if (startAtBreak) {
            words.setPosition(start - lineFrom);
            if (!words.isAtBoundary())
                start = lineFrom + std::max<qsizetype>(0, words.toPreviousBoundary());
        }
        if (endAtBreak) {
            words.setPosition(end - lineFrom);
            if (!words.isAtBoundary()) {
                const qsizetype next = words.toNextBoundary();
                end = next < 0 ? lineTo : lineFrom + next;
            }
        }
    }
    QTextCursor wider(document());
    wider.setPosition(int(m_lines.toDocument(start)));
    wider.setPosition(int(m_lines.toDocument(end)), QTextCursor::KeepAnchor);
    // The view stays where the user clicked.
    const int scroll = verticalScrollBar()->value();
    setTextCursor(wider);
    verticalScrollBar()->setValue(scroll);
}
