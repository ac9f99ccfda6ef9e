#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Starts a program and prints the milliseconds from its start to the first map of a top-level window with the
// given title, then ends it. Usage: map_timer TITLE PROGRAM [ARGS...]
namespace {

bool hasTitle(Display* display, Window window, const std::string& title)
{
    XTextProperty property{};
    bool same = false;
    if (XGetWMName(display, window, &property) && property.value) {
        same = std::string(reinterpret_cast<const char*>(property.value), property.nitems) == title;
        XFree(property.value);
    }
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_timer TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_timer: no display\n");
        return 2;
    }
    const std::string title = argv[1];
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("map_timer: exec");
        _exit(127);
    }
    double milliseconds = -1;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect)
            continue;
        // The title is set before the window is mapped.
        if (hasTitle(display, event.xmap.window, title)) {
            milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    std::printf("%.1f\n", milliseconds);
    return 0;
}
