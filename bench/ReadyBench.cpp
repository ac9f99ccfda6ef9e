#include "bench/XSession.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Starts a program, waits for the first map of its window with the given title and then pings that window every
// 5 ms with _NET_WM_PING, as a window manager does to see whether a window still answers, for the given time.
// Prints the longest wait for an answer in milliseconds; a ping still unanswered at the end counts with its wait
// so far. Usage: bench_ready TITLE MILLISECONDS PROGRAM [ARGS...]
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_ready TITLE MILLISECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    xsession::Session session;
    const std::string title = argv[1];
    const double duration = std::atof(argv[2]);
    const pid_t child = xsession::startProgram(argv + 3);

    const Window window = session.waitForMap(title, 60000, 0, child);
    if (!window) {
        std::fprintf(stderr, "bench_ready: no window titled '%s'\n", title.c_str());
        xsession::endProgram(child);
        return 1;
    }
    const auto mapped = xsession::Clock::now();
    constexpr double kInterval = 5;
    std::vector<xsession::Clock::time_point> sent;
    std::vector<double> waits;
    long answered = 0;
    double longest = 0;
    for (;;) {
        const double now = xsession::millisecondsSince(mapped);
        if (now >= duration)
            break;
        if (now >= double(sent.size()) * kInterval) {
            sent.push_back(xsession::Clock::now());
            session.sendPing(window, long(sent.size() - 1));
        }
        const double untilNext = double(sent.size()) * kInterval - xsession::millisecondsSince(mapped);
        session.waitFor(std::max(0.0, std::min(untilNext, duration - now)), [&](const XEvent& event) {
            const auto id = session.pingAnswer(event);
            if (id && *id >= 0 && std::size_t(*id) < sent.size()) {
                longest = std::max(longest, xsession::millisecondsSince(sent[std::size_t(*id)]));
                ++answered;
            }
            return false;
        });
    }
    // Pings still out: their wait so far.
    if (std::size_t(answered) < sent.size()) {
        for (std::size_t i = std::size_t(answered); i < sent.size(); ++i)
            longest = std::max(longest, xsession::millisecondsSince(sent[i]));
    }
    std::fprintf(stderr, "bench_ready: %zu pings, %ld answered\n", sent.size(), answered);
    xsession::endProgram(child);
    std::printf("%.1f\n", longest);
    return 0;
}
