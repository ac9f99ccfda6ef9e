#include "platform/AfxWinMain.h"

#include "platform/CWinApp.h"
#include "platform/KeyRouter.h"
#include "platform/PlatformStart.h"
#include "platform/RuntimeDirectory.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>

#include <cstdlib>
#include <optional>
#include <string>

int AfxWinMain(CWinApp& theApp, int argc, char** argv)
{
    const QString program = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).completeBaseName();
    const std::string programName = program.toLocal8Bit().toStdString();
    if (!platform::checkDisplay(programName.c_str()))
        return 1;

    // Nothing may be written to disk: no shader caches of Qt or of Mesa, no runtime folder left behind.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    const platform::RuntimeDirectory runtimeDirectory;

    std::optional<platform::PlatformStart> platformStart(std::in_place, programName);
    QApplication app(argc, argv);
    platformStart.reset();
    if (theApp.m_pszAppName.isEmpty())
        theApp.m_pszAppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QCoreApplication::setApplicationName(theApp.m_pszAppName);
    platform::installKeyRouting();

    // A dialog application has no message loop of its own: InitInstance runs the main window
    // modally and returns FALSE, and the program ends.
    if (!theApp.InitInstance())
        return 0;
    return app.exec();
}
