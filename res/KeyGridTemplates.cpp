#include "Resource.h"
#include "Resources.h"

#include "ControlIds.h"

namespace res {

// The controls come with the key-grid pages.
const DlgTemplate& encryptPageTemplate()
{
    static const DlgTemplate t{IDD_ENCRYPT_PAGE, nullptr, 0, 0, 451, 345, 0x40080048, 0, "MS Shell Dlg", 8, {}};
    return t;
}

const DlgTemplate& decryptPageTemplate()
{
    static const DlgTemplate t{IDD_DECRYPT_PAGE, nullptr, 0, 0, 451, 345, 0x40080048, 0, "MS Shell Dlg", 8, {}};
    return t;
}

} // namespace res
