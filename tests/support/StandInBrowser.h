#pragma once

#include "app/BrowserControl.h"

#include <QStringList>

// Stands in for the web browser control in the main window's tests: no web engine, takes the focus on a click or
// Tab as the web view does, and records what it is asked to open.
class StandInBrowser final : public BrowserControl
{
public:
    explicit StandInBrowser(QWidget* parent);
    void navigate(const QString& address) override;

    // Every address opened by any stand-in since the last clear, in order.
    static QStringList& navigations();

    // Makes the dialogs' browser control a stand-in.
    static void registerAsBrowserControl();
};
