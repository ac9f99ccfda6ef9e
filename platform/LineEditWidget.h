#pragma once

#include "platform/EditControl.h"

#include <QLineEdit>

#include <optional>
#include <utility>

// The single-line edit control: Qt's line field shows the edit model's text and keeps the caret; every change of
// the text is one of the model's edits. Qt's own undo, maximum length and validators decide nothing.
class LineEditWidget final : public QLineEdit, public EditControl
{
public:
    explicit LineEditWidget(QWidget* parent);

    void setSelection(int start, int end) override;
    std::pair<int, int> selection() const override;
    bool isMultiLine() const override { return false; }
    void pasteClipboard() override;

protected:
    void applyText() override;
    bool readOnly() const override { return isReadOnly(); }
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The model takes the caret and the selection Qt keeps.
    void takeSelection();
    void display(const std::optional<platform::EditModel::Change>& change) override;
    void typeText(const QString& text);
    void insertText(const QString& text);
    void eraseSelection();
    bool deleteByKey(const QKeyEvent* event);
    // Left and Right by one cluster of the window text: a CR LF is one.
    bool moveByCluster(const QKeyEvent* event);
    void keepCaretWhole();
    // A place Qt's layout chose (a key Qt moves by, a click, a drag) goes to a stop of the window text's clusters:
    // for a key, on the way the caret went from caretBefore; for the mouse (no caretBefore), taking in whole
    // clusters.
    void keepCaretOnClusters(std::optional<int> caretBefore);

    // Qt's own copy offers the text unmarked; ours marks it as a secret.
    void copySecret();
    void cutSecret();
    void markPublishedSelection();
    bool m_showing = false;
};
