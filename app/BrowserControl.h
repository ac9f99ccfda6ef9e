#pragma once

#include <QString>
#include <QWidget>

// What the about page asks of a browser control: open an address.
class BrowserControl : public QWidget
{
public:
    using QWidget::QWidget;
    virtual void navigate(const QString& address) = 0;
};
