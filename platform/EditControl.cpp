#include "platform/EditControl.h"

#include "platform/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace {

// Fields whose newest program write is not shown yet. Never destroyed: static page objects
// outlive every other static.
std::vector<EditControl*>& deferredControls()
{
    static auto* list = new std::vector<EditControl*>;
    return *list;
}

bool s_flushPosted = false;

bool isTypedText(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The framework's edit controls paste on Ctrl+V whether or not Shift is held; Qt's do not.
bool isShiftedPaste(const QKeyEvent* event)
{
    return event->key() == Qt::Key_V &&
           (event->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString platform::toWindowText(const QString& documentText)
{
    QString out = documentText;
    out.replace(QChar::ParagraphSeparator, u'\n');
    out.replace(u"\n"_qs, u"\r\n"_qs);
    return out;
}

QString platform::toDocumentText(const QString& windowText)
{
    QString out = windowText;
    out.replace(u"\r\n"_qs, u"\n"_qs);
    return out;
}

EditControl::~EditControl()
{
    auto& list = deferredControls();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

EditControl* EditControl::fromWidget(QWidget* widget)
{
    return dynamic_cast<EditControl*>(widget);
}

QString EditControl::windowText() const
{
    return m_deferred ? m_deferred() : widgetText();
}

void EditControl::setWindowText(const QString& text)
{
    m_deferred = nullptr;
    m_programWrite = true;
    applyText(text);
    m_programWrite = false;
    // A single-line field reports the program's write too; a multi-line one does not.
    if (!isMultiLine() && onChange)
        onChange();
}

void EditControl::setWindowTextDeferred(const QString& text)
{
    setWindowTextDeferred([text] { return text; });
}

void EditControl::setWindowTextDeferred(std::function<QString()> makeText)
{
    if (!m_deferred)
        deferredControls().push_back(this);
    m_deferred = std::move(makeText);
    if (!s_flushPosted && QCoreApplication::instance()) {
        s_flushPosted = true;
        QTimer::singleShot(0, [] { flushAllDeferred(); });
    }
}

void EditControl::flushDeferred()
{
    if (!m_deferred)
        return;
    const QString text = m_deferred();
    setWindowText(text);
}

void EditControl::flushAllDeferred()
{
    s_flushPosted = false;
    auto list = std::move(deferredControls());
    deferredControls().clear();
    for (EditControl* control : list)
        control->flushDeferred();
}

void EditControl::reportUserChange()
{
    if (!m_programWrite && onChange)
        onChange();
}

QString EditControl::fitToLimit(const QString& inserted, int currentLength, int selectedLength) const
{
    if (m_limit < 0)
        return inserted;
    const int room = std::max(0, m_limit - (currentLength - selectedLength));
    QString cut = inserted.left(room);
    // Never keep half of a line break or of a surrogate pair.
    if (!cut.isEmpty() && cut.size() < inserted.size()) {
        const QChar last = cut.back();
        if ((last == u'\r' && inserted.at(cut.size()) == u'\n') || last.isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

// --- single-line field

// Cuts what the user types or pastes to the typing limit; lets program writes through whole.
class LineLimitValidator final : public QValidator
{
public:
    explicit LineLimitValidator(LineEditWidget* owner) : QValidator(owner), m_owner(owner) {}

    State validate(QString& input, int& pos) const override
    {
        const int limit = m_owner->typingLimit();
        if (m_owner->inProgramWrite() || limit < 0 || input.size() <= limit) {
            m_acceptedLength = int(input.size());
            return Acceptable;
        }
        // A text that the program made longer than the limit takes nothing more, and keeps what it has.
        const int cap = std::max(limit, m_acceptedLength);
        if (input.size() > cap) {
            // The excess is what was just inserted before the cursor: drop the end of it.
            const int excess = int(input.size()) - cap;
            const int from = std::max(0, pos - excess);
            input.remove(from, pos - from);
            pos = from;
            if (input.size() > cap)
                input.truncate(cap);
        }
        m_acceptedLength = int(input.size());
        return Acceptable;
    }

private:
    LineEditWidget* m_owner;
    mutable int m_acceptedLength = 0;
};

LineEditWidget::LineEditWidget(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new LineLimitValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { reportUserChange(); });
    // Qt publishes a selection as unmarked text on the X selection; it is marked again at once, before any
    // other program can ask for it.
    connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this, [this] { markPublishedSelection(); });
}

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
    del();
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
    // The menu's Cut and Copy are Qt's, which copy unmarked: they are told apart by their shortcut.
    const auto shortcutOf = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    for (QAction* action : menu->actions()) {
        const QString shortcut = action->text().section(u'\t', 1);
        if (shortcut.isEmpty())
            continue;
        if (shortcut == shortcutOf(QKeySequence::Copy)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { copySecret(); });
        } else if (shortcut == shortcutOf(QKeySequence::Cut)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { cutSecret(); });
        }
    }
    menu->popup(event->globalPos());
}

void LineEditWidget::applyText(const QString& text)
{
    setText(text);
}

void LineEditWidget::setSelection(int start, int end)
{
    if (start < 0) {
        // As the framework has it: a start of -1 removes the selection and keeps the caret.
        setCursorPosition(cursorPosition());
        return;
    }
    const int length = text().size();
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, 0, length);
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

void LineEditWidget::keyPressEvent(QKeyEvent* event)
{
    if (isShiftedPaste(event)) {
        paste();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySecret();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cutSecret();
        return;
    }
    if (numberStyle() && isTypedText(event->text()) && !allDigits(event->text()) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- multi-line field

using platform::continuesLine;

namespace {

// Marks a block that goes on the line of the block before it.
constexpr int kContinuesLineProperty = QTextFormat::UserProperty + 1;

// The characters at which Qt's text cursor starts a new block, and the line separator that Shift+Enter types.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Every line break as the window text holds it: CR LF.
QString withCrLfBreaks(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), isLineBreak))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isLineBreak(c)) {
            out.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        out.append(u"\r\n");
    }
    return out;
}

bool needsPieces(QStringView line)
{
    if (line.size() <= TextEditWidget::kPieceLength)
        return false;
    if (line.size() > TextEditWidget::kLongLine)
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        if (at - last > TextEditWidget::kPieceLength)
            return true;
        last = at;
    }
    return false;
}

// The last boundary of the given kind in (from, limit], looked for near limit only; -1 when there is none.
qsizetype boundaryBefore(QTextBoundaryFinder::BoundaryType type, QStringView line, qsizetype from, qsizetype limit)
{
    constexpr qsizetype kReach = 256;
    constexpr qsizetype kContext = 16;
    const qsizetype low = std::max(from + 1, limit - kReach);
    const qsizetype start = std::max<qsizetype>(0, low - kContext);
    const qsizetype end = std::min(line.size(), limit + kContext);
    QTextBoundaryFinder finder(type, line.mid(start, end - start));
    finder.setPosition(limit - start);
    qsizetype at = finder.isAtBoundary() ? limit - start : finder.toPreviousBoundary();
    return at != -1 && start + at >= low ? start + at : -1;
}

// Where the piece of a long line that starts at from ends: where the line may wrap anyway, else between two
// characters, so that no wrap point and no character is split.
qsizetype pieceEnd(QStringView line, qsizetype from)
{
    const qsizetype limit = from + TextEditWidget::kPieceLength;
    if (limit >= line.size())
        return line.size();
    qsizetype end = boundaryBefore(QTextBoundaryFinder::Line, line, from, limit);
    if (end < 0)
        end = boundaryBefore(QTextBoundaryFinder::Grapheme, line, from, limit);
    if (end < 0)
        end = line.at(limit).isLowSurrogate() ? limit - 1 : limit;
    return end;
}

qsizetype windowLength(const QString& blockText)
{
    return blockText.size() + blockText.count(QChar::LineSeparator);
}

qsizetype windowOffset(const QString& blockText, qsizetype offset)
{
    return offset + QStringView(blockText).left(offset).count(QChar::LineSeparator);
}

// A position between the CR and the LF of a line separator falls before it.
qsizetype documentOffset(const QString& blockText, qsizetype windowOffset)
{
    qsizetype win = 0;
    for (qsizetype i = 0; i < blockText.size(); ++i) {
        win += blockText.at(i) == QChar::LineSeparator ? 2 : 1;
        if (win > windowOffset)
            return i;
    }
    return blockText.size();
}

bool deletesBackward(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) ||
           event->matches(QKeySequence::DeleteStartOfWord);
}

bool deletesForward(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord) ||
           event->matches(QKeySequence::DeleteEndOfLine);
}

} // namespace

bool platform::continuesLine(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().boolProperty(kContinuesLineProperty);
}

TextEditWidget::TextEditWidget(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { reportUserChange(); });
}

QString TextEditWidget::widgetText() const
{
    const QTextDocument* doc = document();
    QString out;
    out.reserve(doc->characterCount() + doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin() && !continuesLine(block))
            out.append(u"\r\n");
        QString text = block.text();
        if (text.contains(QChar::LineSeparator))
            text.replace(QChar::LineSeparator, u"\r\n"_qs);
        out.append(text);
    }
    return out;
}

void TextEditWidget::applyText(const QString& text)
{
    const QString normalized = withCrLfBreaks(text);
    bool pieces = false;
    for (qsizetype start = 0; start <= normalized.size() && !pieces;) {
        qsizetype end = normalized.indexOf(u"\r\n", start);
        if (end < 0)
            end = normalized.size();
        pieces = needsPieces(QStringView(normalized).mid(start, end - start));
        start = end + 2;
    }
    if (!pieces) {
        setPlainText(platform::toDocumentText(normalized));
        return;
    }
    // As setPlainText leaves it: no undo history, the caret at the start.
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    setPlainText(QString());
    QTextCursor cursor(doc);
    buildDocument(cursor, normalized);
    doc->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(doc));
}

void TextEditWidget::buildDocument(QTextCursor& cursor, const QString& windowText)
{
    QTextBlockFormat piece;
    piece.setProperty(kContinuesLineProperty, true);
    const QStringView all(windowText);
    for (qsizetype start = 0;;) {
        qsizetype end = windowText.indexOf(u"\r\n", start);
        if (end < 0)
            end = windowText.size();
        const QStringView line = all.mid(start, end - start);
        if (start > 0)
            cursor.insertBlock(QTextBlockFormat());
        if (!needsPieces(line)) {
            cursor.insertText(line.toString());
        } else {
            for (qsizetype from = 0; from < line.size();) {
                const qsizetype to = pieceEnd(line, from);
                if (from > 0)
                    cursor.insertBlock(piece);
                cursor.insertText(line.mid(from, to - from).toString());
                from = to;
            }
        }
        if (end == windowText.size())
            break;
        start = end + 2;
    }
}

int TextEditWidget::windowPosition(int documentPos) const
{
    const QTextDocument* doc = document();
    const QTextBlock target = doc->findBlock(documentPos);
    qsizetype win = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin() && !continuesLine(block))
            win += 2;
        const QString text = block.text();
        if (block == target)
            return int(win + windowOffset(text, std::clamp<qsizetype>(documentPos - block.position(), 0, text.size())));
        win += windowLength(text);
    }
    return int(win);
}

int TextEditWidget::documentPosition(int windowPos) const
{
    const QTextDocument* doc = document();
    qsizetype win = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin() && !continuesLine(block)) {
            // A position between CR and LF falls before the break.
            if (windowPos < win + 2)
                return block.position() - 1;
            win += 2;
        }
        const QString text = block.text();
        const qsizetype length = windowLength(text);
        if (windowPos <= win + length)
            return int(block.position() + documentOffset(text, windowPos - win));
        win += length;
    }
    return doc->characterCount() - 1;
}

void TextEditWidget::setSelection(int start, int end)
{
    if (start < 0) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        return;
    }
    const int length = int(windowText().size());
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, 0, length);
    QTextCursor cursor(document());
    cursor.setPosition(documentPosition(start));
    cursor.setPosition(documentPosition(end), QTextCursor::KeepAnchor);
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

std::pair<int, int> TextEditWidget::selection() const
{
    const QTextCursor cursor = textCursor();
    return {windowPosition(cursor.selectionStart()), windowPosition(cursor.selectionEnd())};
}

int TextEditWidget::caretPosition() const
{
    return windowPosition(textCursor().position());
}

QList<qsizetype> TextEditWidget::pieceStarts() const
{
    const QTextDocument* doc = document();
    QList<qsizetype> starts;
    qsizetype win = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin()) {
            if (continuesLine(block))
                starts.append(win);
            else
                win += 2;
        }
        win += windowLength(block.text());
    }
    return starts;
}

int TextEditWidget::selectedWindowLength() const
{
    const auto [start, end] = selection();
    return end - start;
}

void TextEditWidget::keyPressEvent(QKeyEvent* event)
{
    if (isShiftedPaste(event)) {
        paste();
        return;
    }
    const QString typed = event->text();
    const bool plainTyping = isTypedText(typed) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plainTyping) {
        if (numberStyle() && !allDigits(typed)) {
            QApplication::beep();
            return;
        }
        if (typingLimit() >= 0 &&
            fitToLimit(typed, windowText().size(), selectedWindowLength()).size() < typed.size()) {
            QApplication::beep();
            return;
        }
    }
    // Qt's new block would take over the piece's mark, and the line break would read as nothing.
    if (event->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly() &&
        continuesLine(textCursor().block())) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock(QTextBlockFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    crossPieceBoundaryBefore(event);
    QPlainTextEdit::keyPressEvent(event);
    crossPieceBoundaryAfter(event);
}

void TextEditWidget::crossPieceBoundaryBefore(const QKeyEvent* event)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || isReadOnly())
        return;
    const int before = cursor.position();
    if (deletesBackward(event)) {
        while (cursor.atBlockStart() && continuesLine(cursor.block()))
            cursor.setPosition(cursor.position() - 1);
    } else if (deletesForward(event)) {
        while (cursor.atBlockEnd() && continuesLine(cursor.block().next()))
            cursor.setPosition(cursor.position() + 1);
    }
    if (cursor.position() != before)
        setTextCursor(cursor);
}

void TextEditWidget::crossPieceBoundaryAfter(const QKeyEvent* event)
{
    QTextCursor cursor = textCursor();
    const bool select =
        event->matches(QKeySequence::SelectNextChar) || event->matches(QKeySequence::SelectPreviousChar);
    const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (event->matches(QKeySequence::MoveToNextChar) || event->matches(QKeySequence::SelectNextChar)) {
        if (cursor.atBlockEnd() && continuesLine(cursor.block().next())) {
            cursor.setPosition(cursor.position() + 1, mode);
            setTextCursor(cursor);
        }
    } else if (event->matches(QKeySequence::MoveToPreviousChar) || event->matches(QKeySequence::SelectPreviousChar)) {
        if (cursor.atBlockStart() && continuesLine(cursor.block())) {
            cursor.setPosition(cursor.position() - 1, mode);
            setTextCursor(cursor);
        }
    }
}

void TextEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        QString kept = numberStyle() && !allDigits(commit) ? QString() : commit;
        if (typingLimit() >= 0)
            kept = fitToLimit(kept, windowText().size(), selectedWindowLength());
        if (kept != commit) {
            QInputMethodEvent replaced(event->preeditString(), event->attributes());
            replaced.setCommitString(kept, event->replacementStart(), event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&replaced);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextEditWidget::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QString pasted = withCrLfBreaks(source->text());
    const QString kept = typingLimit() < 0 ? pasted : fitToLimit(pasted, windowText().size(), selectedWindowLength());
    if (kept.isEmpty() && !textCursor().hasSelection())
        return;
    replaceSelection(kept);
}

void TextEditWidget::replaceSelection(const QString& windowText)
{
    QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    // A short line takes the text in place, as Qt inserts it.
    if (first == last && !continuesLine(first) && !continuesLine(first.next()) &&
        first.length() + windowText.size() <= kPieceLength) {
        insertPlainText(windowText);
        return;
    }
    // Otherwise the whole text is laid out again, long lines in pieces, as one step to undo.
    const auto [start, end] = selection();
    const QString current = this->windowText();
    const QString next = current.left(start) + windowText + current.mid(end);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    buildDocument(cursor, next);
    cursor.endEditBlock();
    // The caret goes after the pasted text, in view, as after Qt's own paste.
    QTextCursor caret(document());
    caret.setPosition(documentPosition(int(start + windowText.size())));
    setTextCursor(caret);
    ensureCursorVisible();
}

QMimeData* TextEditWidget::createMimeDataFromSelection() const
{
    // Every copy, cut, drag and X selection of the field goes through here: the window text of the selection,
    // marked as a secret, and nothing else. The clipboard takes the data over.
    const auto [start, end] = selection();
    return platform::secretMimeData(windowText().mid(start, end - start)).release();
}
