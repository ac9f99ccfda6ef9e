#include "tests/support/StandInBrowser.h"

#include "platform/ResourceRegistry.h"
#include "res/Resource.h"

StandInBrowser::StandInBrowser(QWidget* parent) : BrowserControl(parent)
{
    // StrongFocus lets both a click and Tab give it the focus.
    setFocusPolicy(Qt::StrongFocus);
}

void StandInBrowser::navigate(const QString& address)
{
    navigations().append(address);
}

QStringList& StandInBrowser::navigations()
{
    // A function-local static, shared by every instance and kept until a caller clears it.
    static QStringList list;
    return list;
}

void StandInBrowser::registerAsBrowserControl()
{
    AfxEnableControlContainer();
    platform::registerControlClass(QString::fromLatin1(kWebBrowserClassId),
                                   [](QWidget* parent) -> QWidget* { return new StandInBrowser(parent); });
}
