#pragma once

#include "platform/EditControl.h"
#include "platform/LongLines.h"

#include <QList>
#include <QPlainTextEdit>

#include <optional>
#include <utility>
#include <vector>

class QTextBlock;
class QTextDocument;

// The multi-line edit control. The window text lives in the edit model, apart from Qt's document, which only shows
// it: every change the user makes (typing, Enter, deletions, cut, paste, drops, input-method commits, undo and
// redo) is one of the model's edits, shown then in the blocks of the document, long lines in pieces. So the text is
// always exactly what the user typed or pasted, line breaks as they came.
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

protected:
    void applyText() override;
    bool readOnly() const override { return isReadOnly(); }
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The one path of the user's edits: replaces [start, end) of the window text in the model, shows it, puts the
    // caret after the new text and reports the change.
    void edit(qsizetype start, qsizetype end, const QString& inserted);
    void display(const std::optional<platform::EditModel::Change>& change) override;
    // The model takes the caret and the selection of the document.
    void takeSelection();
    void showChange(const platform::LongLines::Change& change);
    // The whole text in a document of its own (the spare's, when there is one), which takes the old one's place.
    void showInNewDocument();
    QTextDocument* newDocument();
    void useDocument(QTextDocument* doc);
    void dropSpare();
    void rebuildDocument();
    void markPieces(int fromBlock, int toBlock);
    // Marks the pieces of the whole text in a document that holds it.
    void markPieces(QTextDocument* doc) const;
    void placeCaret(qsizetype windowPos);

    void typeText(const QString& text);
    void cutSelection();
    void deleteSelection();
    // Backspace, Delete and the word and line deletions; false for any other key.
    bool deleteByKey(const QKeyEvent* event);
    void moveByKey(QKeyEvent* event);
    // Left and Right by one cluster of the window text: a line break is one of its own.
    bool moveByCluster(const QKeyEvent* event);
    // PageUp and PageDown, a line at a time: Qt's own page move can loop for ever over the blocks of long lines.
    bool moveByPage(const QKeyEvent* event);
    // A selection made by our own moves goes on the X selection, as Qt's moves put it there, marked secret.
    void publishSelection();
    // A double or triple click selects the word or the line of the window text, not only of its piece.
    void selectAcrossPieces(bool wholeLine);
    // Where the view is: the block at its top and the line of it. A scroll value alone points elsewhere once Qt has
    // laid out more of the blocks above.
    struct ViewTop
    {
        int block = 0;
        int line = 0;
    };
    ViewTop viewTop() const;
    void restoreView(ViewTop top);
    // Qt's layout may wrap a long run of regional indicators inside a surrogate pair, and Home or a click then
    // puts the caret there: it goes to the start of the pair.
    void keepCaretOffPairs();
    // A place Qt's layout chose (a key Qt moves by, a click, a drag) goes to a stop of the window text's clusters:
    // for a key, on the way the caret went from caretBefore; for the mouse (no caretBefore), taking in whole
    // clusters.
    void keepCaretOnClusters(std::optional<qsizetype> caretBefore);

    // Qt changed the document by a way of its own: the window text decides what it shows.
    void documentChanged(int position, int removed, int added);
    void resync();

    platform::LongLines m_lines;
    // The document shown before the last edit that replaced most of the text, with its lines: deleting
    // everything and taking it back by undo, or again by redo, swaps documents instead of laying out every line
    // again. Dropped at a program write, which ends the undo history.
    QTextDocument* m_spare = nullptr;
    platform::LongLines m_spareLines;
    bool m_inEdit = false;
    // When the last double click came: a press soon after it is a triple click.
    qint64 m_doubleClickAt = -1;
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
