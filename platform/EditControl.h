#pragma once

#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>

#include <functional>
#include <utility>

// The edit controls behind CEdit. They keep the framework's rules that Qt's own fields do not:
// a typing limit binds only what the user types or pastes, never what the program writes;
// a multi-line field reports only the user's edits, a single-line one the program's writes too;
// line breaks of a multi-line field read and write as CR LF.
class EditControl
{
public:
    virtual ~EditControl();

    QString windowText() const;
    // A program write: replaces the whole text, ignores the typing limit.
    void setWindowText(const QString& text);
    // A program write that the widget shows at the next flush (a message box, the end of a
    // command, or the next turn of the event loop); windowText() sees it at once.
    void setWindowTextDeferred(const QString& text);
    // The same with a text that is made only when it is read or shown, so that a long text written
    // again and again is converted once.
    void setWindowTextDeferred(std::function<QString()> makeText);
    bool hasDeferredText() const { return bool(m_deferred); }
    static void flushAllDeferred();

    // Typing limit in characters, as the window text counts them; -1 for none.
    void setTypingLimit(int limit) { m_limit = limit; }
    int typingLimit() const { return m_limit; }
    // Typed characters other than the digits 0 to 9 are refused; pasted ones are not.
    void setNumberStyle(bool on) { m_numberStyle = on; }
    bool numberStyle() const { return m_numberStyle; }

    // Selection in window-text positions.
    virtual void setSelection(int start, int end) = 0;
    virtual std::pair<int, int> selection() const = 0;
    virtual bool isMultiLine() const = 0;
    // The control's own paste of the clipboard text, under its typing limit.
    virtual void pasteClipboard() = 0;

    // Called for every change the control reports (EN_CHANGE).
    std::function<void()> onChange;

    static EditControl* fromWidget(QWidget* widget);

protected:
    virtual QString widgetText() const = 0;
    virtual void applyText(const QString& text) = 0;
    void reportUserChange();
    bool inProgramWrite() const { return m_programWrite; }
    // Cuts an insertion so that the field stays within its typing limit.
    QString fitToLimit(const QString& inserted, int currentLength, int selectedLength) const;

private:
    void flushDeferred();

    int m_limit = -1;
    bool m_numberStyle = false;
    bool m_programWrite = false;
    std::function<QString()> m_deferred;
};

class LineEditWidget final : public QLineEdit, public EditControl
{
public:
    explicit LineEditWidget(QWidget* parent);

    void setSelection(int start, int end) override;
    std::pair<int, int> selection() const override;
    bool isMultiLine() const override { return false; }
    void pasteClipboard() override { paste(); }

protected:
    QString widgetText() const override { return text(); }
    void applyText(const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class LineLimitValidator;
    // Qt's own copy offers the text unmarked; ours marks it as a secret.
    void copySecret();
    void cutSecret();
    void markPublishedSelection();
};

class TextEditWidget final : public QPlainTextEdit, public EditControl
{
public:
    explicit TextEditWidget(QWidget* parent);

    // A line longer than kLongLine, or with a run longer than kPieceLength that offers no place to wrap, is held
    // in pieces of at most kPieceLength characters, each a block that goes on the line of the one before: Qt lays
    // out a whole block at every edit, and one long unbroken word costs it time that grows with its square.
    static constexpr int kPieceLength = 16384;
    static constexpr int kLongLine = 4 * kPieceLength;

    void setSelection(int start, int end) override;
    std::pair<int, int> selection() const override;
    bool isMultiLine() const override { return true; }
    void pasteClipboard() override { paste(); }

    // The caret in window-text positions.
    int caretPosition() const;
    // Window positions where a piece of a long line starts.
    QList<qsizetype> pieceStarts() const;

protected:
    QString widgetText() const override;
    void applyText(const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int selectedWindowLength() const;
    void endEvent();
    int windowPosition(int documentPos) const;
    int documentPosition(int windowPos) const;
    // Fills an empty document with the window text, long lines in pieces.
    void buildDocument(QTextCursor& cursor, const QString& windowText);
    void replaceSelection(const QString& windowText);
    // Keeps the caret off the far side of a piece boundary before a deletion, and off the near side after a
    // move, so that no key is spent on a boundary that holds no character.
    void crossPieceBoundaryBefore(const QKeyEvent* event);
    void crossPieceBoundaryAfter(const QKeyEvent* event);

    // A selection set by the program inside an event keeps the view where it was, also after
    // Qt's own scroll to the caret at the end of that event.
    int m_eventDepth = 0;
    std::optional<int> m_heldScroll;
};

// Window text (CR LF line breaks) and the document text of a multi-line field (LF).
namespace platform {
QString toWindowText(const QString& documentText);
QString toDocumentText(const QString& windowText);
// True when the block goes on the line of the block before it, as a piece of one long line.
bool continuesLine(const QTextBlock& block);
} // namespace platform
