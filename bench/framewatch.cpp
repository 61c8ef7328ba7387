// Watches one window of an X server frame by frame, as a person would see it appear: what the
// screen shows in the window's place, from the moment it is mapped, taken as often as the server
// answers (about every millisecond). Until the window is mapped the watcher only waits for the
// server's map notifications, so it takes no processor time and no server time from the program
// it watches while that program starts.
//
// The root window is first painted in a colour no picture of the program holds (#01FE03), so a
// window that is mapped but not yet drawn, which shows what lies behind it, is told by that
// colour. Prints "ready" once the root is painted; start the program then. Then, times in
// milliseconds of the wall clock (CLOCK_REALTIME, as the shell's EPOCHREALTIME), with three
// decimals (microseconds):
//   mapped <time>            the window became viewable
//   frame <after> <pixels>   a frame whose count of pixels showing the root differs from the
//                            frame before (after = ms since mapped)
//   drawn <time>             the first frame without any pixel of the root colour (the time its
//                            capture returned: it was on the screen by then)
//   unfinished <time>        the last frame that still showed the root somewhere (the time its
//                            capture was asked for: it was not finished then); absent when none
//   frames <taken> <unfinished>  the count of frames taken while mapped, and of those that still
//                            showed the root somewhere
// It stops when the window is unmapped or destroyed, watch ms after it was mapped, or at timeout
// ms without a window. Exit status 0 when the window was seen, 1 when not, 2 on a usage error or
// without a display.
// Usage: dodivaza_framewatch <window title, UTF-8, exact> <watch ms> <timeout ms>

#include "xwindows.h"

#include <X11/Xutil.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

constexpr unsigned long kRootColour = 0x01FE03;

// The wall clock in microseconds.
long long NowUs()
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Prints " <us as ms with three decimals>", as every time is printed.
void PrintMs(long long us)
{
    std::printf(" %lld.%03lld", us / 1000, us % 1000);
}

// Prints the line "<label> <time>" of a time in us.
void PrintTime(const char *label, long long us)
{
    std::printf("%s", label);
    PrintMs(us);
    std::printf("\n");
}

// Waits for the top-level window of that title to be mapped, or given that title after it was
// mapped, until deadline (us of NowUs); None when it was not.
Window AwaitWindow(const xwindows::Connection &connection, const std::string &title,
                   long long deadline)
{
    while (true) {
        while (XPending(connection.display)) {
            XEvent event;
            XNextEvent(connection.display, &event);
            const Window window = xwindows::TitledWindow(connection, event, title);
            if (window != None)
                return window;
        }
        const long long left = deadline - NowUs();
        if (left <= 0)
            return None;
        pollfd polled{ConnectionNumber(connection.display), POLLIN, 0};
        poll(&polled, 1, int((left + 999) / 1000));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <window title> <watch ms> <timeout ms>\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const long long watchMs = std::atoll(argv[2]);
    const long long timeoutMs = std::atoll(argv[3]);
    xwindows::Connection connection;
    if (!xwindows::Open("framewatch", connection))
        return 2;
    Display *display = connection.display;
    const Window root = connection.root;
    XSetWindowBackground(display, root, kRootColour);
    XClearWindow(display, root);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const long long deadline = NowUs() + timeoutMs * 1000LL;
    const Window window = AwaitWindow(connection, title, deadline);
    long long mapped = 0;
    long long taken = 0, unfinished = 0;
    long long lastShowing = -1;
    long long lastUnfinished = 0;
    bool drawn = false;
    while (window != None) {
        const long long now = NowUs();
        if (mapped ? now - mapped > watchMs * 1000LL : now > deadline)
            break;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes) ||
            attributes.map_state != IsViewable) {
            if (mapped)
                break;
            usleep(500);
            continue;
        }
        const long long asked = NowUs();
        XImage *image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                                  unsigned(attributes.height), AllPlanes, ZPixmap);
        const long long at = NowUs();
        if (!image) {
            if (mapped)
                break;
            continue;
        }
        if (!mapped) {
            mapped = at;
            PrintTime("mapped", mapped);
        }
        long long showing = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                if ((XGetPixel(image, x, y) & 0xFFFFFF) == kRootColour)
                    ++showing;
            }
        }
        XDestroyImage(image);
        ++taken;
        if (showing > 0) {
            ++unfinished;
            lastUnfinished = asked;
        }
        if (showing != lastShowing) {
            std::printf("frame");
            PrintMs(at - mapped);
            std::printf(" %lld\n", showing);
            lastShowing = showing;
        }
        if (showing == 0 && !drawn) {
            drawn = true;
            PrintTime("drawn", at);
        }
        std::fflush(stdout);
        usleep(1000);
    }
    if (lastUnfinished)
        PrintTime("unfinished", lastUnfinished);
    std::printf("frames %lld %lld\n", taken, unfinished);
    XCloseDisplay(display);
    return mapped ? 0 : 1;
}
