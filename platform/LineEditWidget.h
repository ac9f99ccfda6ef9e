#pragma once

#include "platform/EditControl.h"

#include <QLineEdit>

#include <utility>

// The single-line edit control: Qt's line field under the framework's rules.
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
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    friend class LineLimitValidator;
    // Qt's own copy offers the text unmarked; ours marks it as a secret.
    void copySecret();
    void cutSecret();
    void markPublishedSelection();
};
