#include "platform/EditControl.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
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
    if (numberStyle() && isTypedText(event->text()) && !allDigits(event->text()) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- multi-line field

TextEditWidget::TextEditWidget(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { reportUserChange(); });
}

QString TextEditWidget::widgetText() const
{
    return platform::toWindowText(toPlainText());
}

void TextEditWidget::applyText(const QString& text)
{
    setPlainText(platform::toDocumentText(text));
}

namespace {

// Window-text position -> document position: a CR LF pair is one character of the document.
int documentPosition(const QString& windowText, int windowPos)
{
    int doc = 0;
    for (int i = 0; i < windowPos && i < windowText.size(); ++i) {
        if (windowText.at(i) == u'\r' && i + 1 < windowText.size() && windowText.at(i + 1) == u'\n') {
            if (i + 1 < windowPos)
                ++i;  // the pair counts once; a position between CR and LF falls before the break
            else
                break;
        }
        ++doc;
    }
    return doc;
}

int windowPosition(const QString& documentText, int documentPos)
{
    int pos = documentPos;
    for (int i = 0; i < documentPos && i < documentText.size(); ++i) {
        const QChar c = documentText.at(i);
        if (c == u'\n' || c == QChar::ParagraphSeparator)
            ++pos;
    }
    return pos;
}

} // namespace

void TextEditWidget::setSelection(int start, int end)
{
    if (start < 0) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        return;
    }
    const QString text = windowText();
    start = std::clamp(start, 0, int(text.size()));
    end = end < 0 ? int(text.size()) : std::clamp(end, 0, int(text.size()));
    QTextCursor cursor(document());
    cursor.setPosition(documentPosition(text, start));
    cursor.setPosition(documentPosition(text, end), QTextCursor::KeepAnchor);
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
    const QString text = toPlainText();
    return {windowPosition(text, cursor.selectionStart()), windowPosition(text, cursor.selectionEnd())};
}

int TextEditWidget::selectedWindowLength() const
{
    return platform::toWindowText(textCursor().selectedText()).size();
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
        if (fitToLimit(typed, windowText().size(), selectedWindowLength()).size() < typed.size()) {
            QApplication::beep();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        QString kept = numberStyle() && !allDigits(commit) ? QString() : commit;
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
    const QString pasted = platform::toWindowText(platform::toDocumentText(source->text()));
    const QString kept = fitToLimit(pasted, windowText().size(), selectedWindowLength());
    if (kept.isEmpty() && !textCursor().hasSelection())
        return;
    insertPlainText(platform::toDocumentText(kept));
}
