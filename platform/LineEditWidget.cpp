#include "platform/LineEditWidget.h"

#include "platform/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <algorithm>
#include <limits>

// Cuts what the user types, pastes or commits to the typing limit; lets program writes through whole.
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
            // The excess is what was just inserted before the cursor: drop the end of it, and never half a pair.
            const int excess = int(input.size()) - cap;
            int from = std::max(0, pos - excess);
            if (from > 0 && input.at(from - 1).isHighSurrogate() && from < input.size() &&
                input.at(from).isLowSurrogate())
                --from;
            input.remove(from, pos - from);
            pos = from;
            if (input.size() > cap) {
                input.truncate(cap);
                if (input.back().isHighSurrogate())
                    input.chop(1);
                pos = std::min(pos, int(input.size()));
            }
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
    // Qt's own maximum of 32767 would cut program writes and pastes; the typing limit is ours.
    setMaxLength(std::numeric_limits<int>::max());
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
    // The menu's Cut and Copy are Qt's, which copy unmarked. Qt names them as its line field's translation does,
    // with or without the shortcut behind a tab.
    const QString copy = QLineEdit::tr("&Copy");
    const QString cut = QLineEdit::tr("Cu&t");
    for (QAction* action : menu->actions()) {
        const QString label = action->text().section(u'\t', 0, 0);
        if (label == copy) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { copySecret(); });
        } else if (label == cut) {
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
    const int length = int(text().size());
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
    if (isTypedInput(event)) {
        // A typed text goes in whole or not at all; a text the program made longer than the limit takes no more.
        const qsizetype length = text().size() - selectedText().size() + event->text().size();
        const bool fits = typingLimit() < 0 || length <= std::max<qsizetype>(typingLimit(), text().size());
        if (refusedByNumberStyle(event->text()) || !fits) {
            QApplication::beep();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void LineEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // A commit is typed text: the number style holds it back; the limit's validator cuts it.
    if (!event->commitString().isEmpty() && refusedByNumberStyle(event->commitString())) {
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&kept);
        QApplication::beep();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
