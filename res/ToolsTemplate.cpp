#include "Resource.h"
#include "Resources.h"

namespace res {

// The controls come with the tools page.
const DlgTemplate& toolsPageTemplate()
{
    static const DlgTemplate t{IDD_TOOLS_PAGE, nullptr, 0, 0, 451, 337, 0x40080048, 0, "MS Shell Dlg", 8, {}};
    return t;
}

} // namespace res
