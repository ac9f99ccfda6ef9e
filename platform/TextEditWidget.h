#pragma once

#include "platform/EditControl.h"
#include "platform/LongLines.h"

#include <QList>
#include <QPlainTextEdit>

#include <optional>
#include <utility>
#include <vector>

class QTextBlock;

// The multi-line edit control. The window text lives apart from Qt's document, which only shows it: every change
// the user makes (typing, Enter, deletions, cut, paste, drops, input-method commits, undo and redo) goes through
// one path that changes the text and then the blocks that show it, long lines in pieces. So the text is always
// exactly what the user typed or pasted, line breaks as they came.
class TextEditWidget final : public QPlainTextEdit, public EditControl
{
public:
    explicit TextEditWidget(QWidget* parent);

    static constexpr int kPieceLength = int(platform::LongLines::kPieceLength);
    static constexpr int kLongLine = int(platform::LongLines::kLongLine);

    void setSelection(int start, int end) override;
    std::pair<int, int> selection() const override;
    bool isMultiLine() const override { return true; }
    void pasteClipboard() override;

    // The caret in window-text positions.
    int caretPosition() const;
    // Window positions where a piece of a long line starts.
    QList<qsizetype> pieceStarts() const;

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undoEdit();
    void redoEdit();

protected:
    QString widgetText() const override { return m_lines.text(); }
    void applyText(const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Step
    {
        qsizetype start;
        QString removed;
        QString inserted;
    };

    // The one path of the user's edits: replaces [start, end) of the window text, shows it, puts the caret
    // after the new text, keeps the step for undo and reports the change.
    void edit(qsizetype start, qsizetype end, const QString& inserted);
    void replaceShown(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret);
    void showChange(const platform::LongLines::Change& change);
    void rebuildDocument();
    void markPieces(int fromBlock, int toBlock);
    void placeCaret(qsizetype windowPos);

    void typeText(const QString& text);
    void cutSelection();
    void deleteSelection();
    // Backspace, Delete and the word and line deletions; false for any other key.
    bool deleteByKey(const QKeyEvent* event);
    void moveByKey(QKeyEvent* event);
    // Qt's layout may wrap a long run of regional indicators inside a surrogate pair, and Home or a click then
    // puts the caret there: it goes to the start of the pair.
    void keepCaretOffPairs();

    // Qt changed the document by a way of its own: the window text decides what it shows.
    void documentChanged(int position, int removed, int added);
    void resync();

    platform::LongLines m_lines;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    bool m_inEdit = false;
    bool m_resyncPosted = false;
    // A removal that Qt made itself (the source of a drag that moved the text away), taken over at the resync.
    std::optional<std::pair<qsizetype, qsizetype>> m_foreignRemoval;

    // A selection set by the program inside an event keeps the view where it was, also after
    // Qt's own scroll to the caret at the end of that event.
    void endEvent();
    int m_eventDepth = 0;
    std::optional<int> m_heldScroll;
};

namespace platform {
// True when the block goes on the line of the block before it, as a piece of one long line.
bool continuesLine(const QTextBlock& block);
} // namespace platform
