/*
 * Keeps one process-wide registry of dialog templates, icon groups, control factories and the
 * control-container flag. Registering an id or class id that is already there replaces the earlier
 * value.
 */
#include "platform/ResourceRegistry.h"

#include <QHash>

#include <map>
#include <utility>

namespace {

struct Registry
{
    QHash<int, const DlgTemplate*> templates;
    QHash<int, QStringList> iconGroups;
    std::map<QString, ControlFactory> controlClasses;
    bool containerEnabled = false;
};

// Never destroyed: static objects may use it until the process ends.
Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

} // namespace

void AfxEnableControlContainer()
{
    registry().containerEnabled = true;
}

namespace platform {

void registerDialogTemplate(const DlgTemplate* dlgTemplate)
{
    // Keeps the pointer, not a copy, so the template must outlive every lookup; dlgTemplate must
    // not be null.
    registry().templates.insert(dlgTemplate->id, dlgTemplate);
}

const DlgTemplate* findDialogTemplate(int id)
{
    return registry().templates.value(id, nullptr);
}

void registerIconGroup(int id, const QStringList& files)
{
    registry().iconGroups.insert(id, files);
}

QStringList iconGroupFiles(int id)
{
    // An unknown id gives an empty list.
    return registry().iconGroups.value(id);
}

bool controlContainerEnabled()
{
    return registry().containerEnabled;
}

void registerControlClass(const QString& classId, ControlFactory factory)
{
    // The key is upper-cased here and at lookup, so "abc" and "ABC" name one class.
    registry().controlClasses[classId.toUpper()] = std::move(factory);
}

QWidget* createRegisteredControl(const QString& classId, QWidget* parent)
{
    // Factories registered before AfxEnableControlContainer stay unused until it is called.
    if (!controlContainerEnabled())
        return nullptr;
    const auto it = registry().controlClasses.find(classId.toUpper());
    // A registered but empty std::function counts as no factory.
    if (it == registry().controlClasses.end() || !it->second)
        return nullptr;
    return it->second(parent);
}

} // namespace platform
