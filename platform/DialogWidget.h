#pragma once

#include <QDialog>

class CWnd;
class QCloseEvent;
class QKeyEvent;
class QPaintEvent;

// The widget of a dialog, top-level (modal main window) or child (a page). Paint and close reach the dialog's
// window object through its message map.
class DialogWidget final : public QDialog
{
public:
    DialogWidget(CWnd* owner, QWidget* parent, bool child);
    void detachOwner() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CWnd* m_owner;
};
