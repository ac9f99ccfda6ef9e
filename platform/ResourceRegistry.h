#pragma once

#include "platform/DialogTemplate.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the resources make known to the window layer: dialog templates, icon groups, and the controls that a
// template names by class id (ActiveX). Without the container enabled or a factory for its class id, such a
// control cannot be created, and nor can its dialog.

using ControlFactory = std::function<QWidget*(QWidget* parent)>;
void AfxEnableControlContainer();

namespace platform {

void registerDialogTemplate(const DlgTemplate* dlgTemplate);
// A template by its number; nullptr when the resources have none.
const DlgTemplate* findDialogTemplate(int id);

void registerIconGroup(int id, const QStringList& files);
QStringList iconGroupFiles(int id);

bool controlContainerEnabled();
void registerControlClass(const QString& classId, ControlFactory factory);
// A new widget of the class (ids compare without case); nullptr without the container, a factory or a widget.
QWidget* createRegisteredControl(const QString& classId, QWidget* parent);

} // namespace platform
