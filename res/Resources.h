#pragma once

#include "platform/DialogTemplate.h"

namespace res {

// Makes the dialog templates and the icon group known to the window layer.
void registerResources();

const DlgTemplate& mainTemplate();
const DlgTemplate& aboutPageTemplate();
const DlgTemplate& encryptPageTemplate();
const DlgTemplate& decryptPageTemplate();
const DlgTemplate& toolsPageTemplate();

} // namespace res
