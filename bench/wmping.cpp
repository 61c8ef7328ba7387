// Pings one window of an X server as a desktop's window manager does (_NET_WM_PING), from the
// moment it is mapped until it is unmapped or destroyed, and times each answer: a window whose
// program does not answer within a few seconds is marked "not responding" by the desktop.
// The server runs no window manager, so top-level windows are the root's children and the
// answers, which go to the root window, reach this client.
// Prints, when the window is gone:
//   pings <sent> answered <count> longest_ms <ms> watched_ms <ms>
// where longest_ms is the longest wait for an answer, a ping still unanswered at the end
// counting with its age. Exit status 0 when the window was seen, 1 when not, 2 on a usage error
// or without a display.
// Usage: dodivaza_wmping <window title, UTF-8, exact> <interval ms> <timeout ms>

#include "xwindows.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

namespace {

// The monotonic clock in microseconds.
long long NowUs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Waits for the next event until deadline (us of NowUs); false when none came.
bool NextEvent(Display *display, XEvent &event, long long deadline)
{
    while (!XPending(display)) {
        const long long left = deadline - NowUs();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int((left + 999) / 1000));
    }
    XNextEvent(display, &event);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <window title> <interval ms> <timeout ms>\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const long long intervalUs = std::atoll(argv[2]) * 1000LL;
    const long long timeoutUs = std::atoll(argv[3]) * 1000LL;
    xwindows::Connection connection;
    if (!xwindows::Open("wmping", connection))
        return 2;
    Display *display = connection.display;
    const Window root = connection.root;
    // The answers are sent to the root for the clients that watch its structure or redirect it.
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XSync(display, False);

    // The window: mapped with that title, or given it after it was mapped.
    Window window = None;
    const long long deadline = NowUs() + timeoutUs;
    XEvent event;
    while (window == None && NextEvent(display, event, deadline))
        window = xwindows::TitledWindow(connection, event, title);
    if (window == None) {
        std::fprintf(stderr, "wmping: no window \"%s\"\n", title.c_str());
        return 1;
    }

    const long long start = NowUs();
    std::map<long, long long> waiting; // ping number -> time sent
    long sent = 0, answered = 0;
    long long longest = 0;
    long long nextPing = start;
    bool gone = false;
    while (!gone) {
        const long long now = NowUs();
        if (now >= nextPing) {
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = window;
            message.xclient.message_type = protocols;
            message.xclient.format = 32;
            message.xclient.data.l[0] = long(ping);
            message.xclient.data.l[1] = ++sent;
            message.xclient.data.l[2] = long(window);
            XSendEvent(display, window, False, NoEventMask, &message);
            XFlush(display);
            waiting[sent] = now;
            nextPing = now + intervalUs;
        }
        if (!NextEvent(display, event, nextPing))
            continue;
        if (event.type == ClientMessage && event.xclient.window == root &&
            event.xclient.message_type == protocols && Atom(event.xclient.data.l[0]) == ping &&
            Window(event.xclient.data.l[2]) == window) {
            const auto it = waiting.find(event.xclient.data.l[1]);
            if (it != waiting.end()) {
                longest = std::max(longest, NowUs() - it->second);
                waiting.erase(it);
                ++answered;
            }
        } else if ((event.type == UnmapNotify && event.xunmap.window == window) ||
                   (event.type == DestroyNotify && event.xdestroywindow.window == window)) {
            gone = true;
        }
    }
    const long long end = NowUs();
    for (const auto &unanswered : waiting)
        longest = std::max(longest, end - unanswered.second);
    std::printf("pings %ld answered %ld longest_ms %.1f watched_ms %.1f\n", sent, answered,
                double(longest) / 1000, double(end - start) / 1000);
    return 0;
}
