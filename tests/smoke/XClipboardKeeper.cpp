// A clipboard manager as the tests need one: it owns CLIPBOARD_MANAGER, and when a program that ends asks it to
// keep the clipboard (SAVE_TARGETS), it takes the clipboard's text and the secret mark, prints them, answers and
// ends. "ready" on stdout once it owns the selection, "copied" each time a program takes the clipboard.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Interned once in main; property names the window property into which each conversion is
// delivered.
struct Atoms
{
    Atom manager;
    Atom saveTargets;
    Atom clipboard;
    Atom utf8;
    Atom secret;
    Atom property;
};

// Converts the clipboard to target into our window and waits for the answer; nullopt when it is refused.
std::optional<std::string> fetch(Display* display, Window window, const Atoms& atoms, Atom target)
{
    // Asks the current CLIPBOARD owner to write target into property on our window.
    XConvertSelection(display, atoms.clipboard, target, atoms.property, window, CurrentTime);
    XEvent event;
    // Every other event that arrives meanwhile, owner-change notices included, is dropped until
    // the answer comes.
    do {
        XNextEvent(display, &event);
    } while (event.type != SelectionNotify);
    // A None property means that the owner refused the conversion.
    if (event.xselection.property == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads up to 1 << 20 units of 32 bits and deletes the property, so the next fetch starts
    // without it.
    XGetWindowProperty(display, window, atoms.property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    // A null data pointer gives an empty string instead of reading from null.
    std::string text(reinterpret_cast<const char*>(data), data ? count : 0);
    if (data)
        XFree(data);
    return text;
}

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xclipboardkeeper: cannot open display\n");
        return 1;
    }
    const Atoms atoms{XInternAtom(display, "CLIPBOARD_MANAGER", False),
                      XInternAtom(display, "SAVE_TARGETS", False),
                      XInternAtom(display, "CLIPBOARD", False),
                      XInternAtom(display, "UTF8_STRING", False),
                      XInternAtom(display, "x-kde-passwordManagerHint", False),
                      XInternAtom(display, "XCLIPBOARDKEEPER", False)};
    // An unmapped 1×1 window, used only as selection owner and as requestor.
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, atoms.manager, window, CurrentTime);
    // Reading the owner back tells whether the claim succeeded.
    if (XGetSelectionOwner(display, atoms.manager) != window) {
        std::fprintf(stderr, "xclipboardkeeper: another clipboard manager runs\n");
        return 1;
    }
    int fixesEvent = 0;
    int fixesError = 0;
    if (!XFixesQueryExtension(display, &fixesEvent, &fixesError)) {
        std::fprintf(stderr, "xclipboardkeeper: no XFIXES\n");
        return 1;
    }
    // XFIXES reports each change of the CLIPBOARD owner on the root window; this is what prints
    // "copied".
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), atoms.clipboard, XFixesSetSelectionOwnerNotifyMask);
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == fixesEvent + XFixesSelectionNotify) {
            // An owner of None means that the clipboard was cleared, which is not reported.
            if (reinterpret_cast<const XFixesSelectionNotifyEvent&>(event).owner != None) {
                std::printf("copied\n");
                std::fflush(stdout);
            }
            continue;
        }
        // Only requests made to the manager selection are answered.
        if (event.type != SelectionRequest || event.xselectionrequest.selection != atoms.manager)
            continue;
        const XSelectionRequestEvent request = event.xselectionrequest;
        const bool save = request.target == atoms.saveTargets;
        if (save) {
            const std::optional<std::string> text = fetch(display, window, atoms, atoms.utf8);
            const std::optional<std::string> mark = fetch(display, window, atoms, atoms.secret);
            std::printf("text=%s\nmark=%s\n", text ? text->c_str() : "(none)", mark ? mark->c_str() : "(none)");
            std::fflush(stdout);
        }
        // The SelectionNotify reply goes straight to the requestor, and XFlush sends it before any
        // wait.
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        // A None property refuses every target except SAVE_TARGETS; the requestor's own property
        // signals that the save was done.
        reply.xselection.property = save ? request.property : None;
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
        // One save ends the keeper.
        if (save)
            break;
    }
    XCloseDisplay(display);
    return 0;
}
