#pragma once

#include <QDialog>
#include <QTabBar>
#include <QWidget>

#include <functional>

class CDialog;

// The widget of a dialog, top-level (modal main window) or child (a page).
class DialogWidget final : public QDialog
{
public:
    DialogWidget(CDialog* owner, QWidget* parent, bool child);
    CDialog* owner() const { return m_owner; }
    void detachOwner() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CDialog* m_owner;
};

// A tab control: the strip of tabs on top, a frame below; pages are its children.
class TabControlWidget final : public QWidget
{
public:
    explicit TabControlWidget(QWidget* parent);
    QTabBar* bar() const { return m_bar; }
    // Called when the user changes the selection (never for the program's own changes).
    std::function<void()> onSelChange;
    // Height of the strip; pages are placed below it.
    static constexpr int kStripHeight = 22;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* m_bar;
};
