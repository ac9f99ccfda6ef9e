/*
 * While a PlatformStart exists, holdMessage keeps Qt's messages instead of printing them. A fatal
 * message prints the no-display note, removes the runtime directory and exits with status 1. The
 * destructor reinstalls the earlier handler and passes the held messages to it in order. The state
 * is file-wide, so only one PlatformStart may exist at a time.
 */
#include "platform/PlatformStart.h"

#include "platform/RuntimeDirectory.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::string s_programName;
QtMessageHandler s_previous = nullptr;
std::vector<std::tuple<QtMsgType, std::string, QString>> s_held;

void reportNoDisplay(const char* programName)
{
    std::fprintf(stderr,
                 "%s: no display found (DISPLAY and WAYLAND_DISPLAY are not set, or none can be reached); "
                 "start it from a graphical session.\n",
                 programName);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        reportNoDisplay(s_programName.c_str());
        RuntimeDirectory::removeCurrent();
        // _Exit runs no destructors or atexit handlers, which is why the runtime directory is
        // removed just before it.
        std::_Exit(1);
    }
    // The category is copied into a std::string because the context does not outlive this call; a
    // null category is stored as "default".
    s_held.emplace_back(type, context.category ? context.category : "default", text);
}

} // namespace

bool checkDisplay(const char* programName)
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // Any nonempty value passes, and an empty one counts as unset.
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    reportNoDisplay(programName);
    return false;
}

PlatformStart::PlatformStart(std::string programName)
{
    s_programName = std::move(programName);
    s_previous = qInstallMessageHandler(&holdMessage);
}

PlatformStart::~PlatformStart()
{
    qInstallMessageHandler(s_previous);
    for (const auto& [type, category, text] : s_held) {
        // Only the category survives; file, line and function are lost.
        const QMessageLogContext context(nullptr, 0, nullptr, category.c_str());
        s_previous(type, context, text);
    }
    s_held.clear();
}

} // namespace platform
