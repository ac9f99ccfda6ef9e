#include "bench/XSession.h"

#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Shift+Right in a megabyte of text, in the program's multi-line field against a plain QPlainTextEdit, each in a
// real X11 window (bench_select_window): the key goes in as real X events (XTest), and the time runs until the
// window has handled it and published the grown selection as the X primary selection (the selection's new owner
// is announced, then a ping sent right after the key is answered). Rounds alternate between the two windows; the
// ratio is of the medians. Usage: bench_select WINDOW-PROGRAM TEXT-NUMBER ROUNDS
namespace {

struct Field
{
    explicit Field(const char* name) : kind(name) {}
    const char* kind;
    pid_t pid = 0;
    Window window = 0;
    std::vector<double> times;
    int unpublished = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_select WINDOW-PROGRAM TEXT-NUMBER ROUNDS\n");
        return 2;
    }
    xsession::Session session;
    Display* display = session.display();
    int fixesEvent = 0;
    int fixesError = 0;
    if (!XFixesQueryExtension(display, &fixesEvent, &fixesError)) {
        std::fprintf(stderr, "bench_select: no XFIXES extension\n");
        return 2;
    }
    XFixesSelectSelectionInput(display, session.root(), XA_PRIMARY, XFixesSetSelectionOwnerNotifyMask);

    Field fields[] = {Field("ours"), Field("plain")};
    int x = 0;
    for (Field& field : fields) {
        char* args[] = {argv[1], const_cast<char*>(field.kind), argv[2], nullptr};
        field.pid = xsession::startProgram(args);
        field.window = session.waitForMap(std::string("select ") + field.kind, 60000, 0, field.pid);
        if (!field.window) {
            std::fprintf(stderr, "bench_select: no window for %s\n", field.kind);
            for (Field& f : fields)
                xsession::endProgram(f.pid);
            return 1;
        }
        session.moveWindow(field.window, x, 0);
        x += 640;
        session.roundTrip(field.window, 60000);
    }

    const int rounds = std::atoi(argv[3]);
    long id = 0;
    for (int round = 0; round < rounds; ++round) {
        for (Field& field : fields) {
            session.focusWindow(field.window);
            session.roundTrip(field.window);
            const auto start = xsession::Clock::now();
            session.key(XK_Right, {XK_Shift_L});
            session.sendPing(field.window, ++id);
            bool published = false;
            const bool answered = session.waitFor(10000, [&](const XEvent& event) {
                if (event.type == fixesEvent + XFixesSelectionNotify) {
                    const auto* notice = reinterpret_cast<const XFixesSelectionNotifyEvent*>(&event);
                    published = published || notice->selection == XA_PRIMARY;
                }
                return session.pingAnswer(event) == id;
            });
            if (!answered) {
                std::fprintf(stderr, "bench_select: %s did not answer\n", field.kind);
                continue;
            }
            // A round counts once the selection is out; its owner may be announced after the ping's answer.
            if (!published)
                published = session.waitFor(1000, [&](const XEvent& event) {
                    return event.type == fixesEvent + XFixesSelectionNotify &&
                           reinterpret_cast<const XFixesSelectionNotifyEvent*>(&event)->selection == XA_PRIMARY;
                });
            const double ms = xsession::millisecondsSince(start);
            if (published && round > 0)
                field.times.push_back(ms);
            if (!published)
                ++field.unpublished;
        }
    }
    for (Field& field : fields)
        xsession::endProgram(field.pid);
    for (const Field& field : fields) {
        std::fprintf(stderr, "bench_select: %s: %zu rounds, median %.2f ms, %d without a published selection\n",
                     field.kind, field.times.size(), xsession::median(field.times), field.unpublished);
        if (field.times.empty())
            return 1;
    }
    std::printf("%.3f %.3f\n", xsession::median(fields[0].times), xsession::median(fields[1].times));
    return 0;
}
