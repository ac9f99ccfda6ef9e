#include "platform/ResourceRegistry.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <QString>
#include <QStringList>

namespace res {

namespace {

constexpr DlgItemTemplate kMainControls[] = {
    {IDC_TAB, ControlKind::Tab, "", 7, 7, 388, 323, 0, 0},
};

constexpr DlgItemTemplate kAboutControls[] = {
    {IDC_EXPLORER, ControlKind::ActiveX, kWebBrowserClassId, 7, 7, 437, 321, WS_TABSTOP, 0},
};

} // namespace

const DlgTemplate& mainTemplate()
{
    static const DlgTemplate t{
        IDD_MAIN,     "Qirna Ruvi 3.3 241101 ", 0, 0, 402, 337, 0x90CA00C8, WS_EX_APPWINDOW, "MS Shell Dlg", 9,
        kMainControls};
    return t;
}

const DlgTemplate& aboutPageTemplate()
{
    static const DlgTemplate t{IDD_ABOUT_PAGE, nullptr, 0, 0, 448, 335, 0x40080048, 0, "MS Shell Dlg", 8,
                               kAboutControls};
    return t;
}

void registerResources()
{
    platform::registerDialogTemplate(&mainTemplate());
    platform::registerDialogTemplate(&aboutPageTemplate());
    platform::registerDialogTemplate(&encryptPageTemplate());
    platform::registerDialogTemplate(&decryptPageTemplate());
    platform::registerDialogTemplate(&toolsPageTemplate());

    // Icon group 128 in its order; images of the same size differ in colour depth.
    QStringList files;
    for (const char* name : {"32x32-4", "16x16-4", "48x48-8", "32x32-8", "16x16-8", "256x256-32", "64x64-32",
                             "48x48-32", "40x40-32", "32x32-32", "24x24-32", "20x20-32", "16x16-32"})
        files << QStringLiteral(":/qirna/icons/%1.png").arg(QLatin1String(name));
    platform::registerIconGroup(IDR_MAINFRAME, files);
}

} // namespace res
