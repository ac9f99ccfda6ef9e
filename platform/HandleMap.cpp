#include "platform/HandleMap.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace platform::handles {

namespace {

struct HandleMap
{
    QHash<const QWidget*, CWnd*> permanent;
    QHash<const QWidget*, CWnd*> standIns;
};

// Never destroyed: static page objects unregister at exit.
HandleMap& map()
{
    static auto* handles = new HandleMap;
    return *handles;
}

void forgetOnDestroy(QWidget* widget)
{
    QObject::connect(widget, &QObject::destroyed, [widget] {
        map().permanent.remove(widget);
        map().standIns.remove(widget);
    });
}

} // namespace

void attach(QWidget* widget, CWnd* wnd)
{
    map().permanent.insert(widget, wnd);
    forgetOnDestroy(widget);
}

void attachStandIn(QWidget* widget, CWnd* wnd)
{
    map().standIns.insert(widget, wnd);
    forgetOnDestroy(widget);
}

void detach(QWidget* widget, const CWnd* wnd)
{
    if (map().permanent.value(widget) == wnd)
        map().permanent.remove(widget);
}

void forget(const CWnd* wnd)
{
    for (auto* table : {&map().permanent, &map().standIns}) {
        // erase hands back the next entry, so the iterator steps on only past an entry that stays.
        for (auto it = table->begin(); it != table->end();) {
            if (it.value() == wnd)
                it = table->erase(it);
            else
                ++it;
        }
    }
}

CWnd* lookup(const QWidget* widget)
{
    if (CWnd* wnd = map().permanent.value(widget))
        return wnd;
    return map().standIns.value(widget);
}

} // namespace platform::handles
