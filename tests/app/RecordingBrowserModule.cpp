#include "app/BrowserModule.h"

#include <QStringList>
#include <QVariant>

namespace {

// A browser module without a web engine: its control lists the addresses it was asked to open in the
// "navigations" property, where a test can read them without sharing anything else with the module.
class RecordingBrowser final : public BrowserControl
{
public:
    using BrowserControl::BrowserControl;
    void navigate(const QString& address) override
    {
        setProperty("navigations", property("navigations").toStringList() << address);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT BrowserControl* qirnaCreateBrowser(QWidget* parent)
{
    auto* browser = new RecordingBrowser(parent);
    browser->setObjectName(QStringLiteral("recording browser"));
    return browser;
}
