/*
 * Builds the main window's and the about page's dialog templates and hands all five page
 * templates, plus the icon group, to the window layer's registry. Each template is a
 * function-local static, built on first call and kept for the rest of the program. The main
 * template holds a single tab control, and the about template holds a single browser control named
 * by its class id.
 */
#include "platform/ResourceRegistry.h"
#include "res/IconGroup.h"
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
    // Because the template is static, the address that registerResources passes on stays valid
    // after this call returns.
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

    QStringList files;
    // Each name is read as Latin-1, so only names in that range convert unchanged.
    for (const char* file : kIconGroupFiles)
        files << QString::fromLatin1(file);
    platform::registerIconGroup(IDR_MAINFRAME, files);
}

} // namespace res
