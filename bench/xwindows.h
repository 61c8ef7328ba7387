// What the benchmarks' X clients share: the connection to the server of DISPLAY and how they
// recognise the top-level window they watch by its title. The servers they run against have no
// window manager, so top-level windows are the root's children.

#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

namespace xwindows {

// A connection with the atoms a window's title is read with.
struct Connection {
    Display *display = nullptr;
    Window root = None;
    Atom netWmName = None;
    Atom utf8 = None;
};

// A window that vanishes between two requests makes the next one fail; that is not an error here.
inline int IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Opens the display of DISPLAY with errors ignored and the title's atoms interned; false, with
// "<tool>: no display" on standard error, when there is none.
inline bool Open(const char *tool, Connection &connection)
{
    connection.display = XOpenDisplay(nullptr);
    if (!connection.display) {
        std::fprintf(stderr, "%s: no display\n", tool);
        return false;
    }
    XSetErrorHandler(IgnoreErrors);
    connection.root = DefaultRootWindow(connection.display);
    connection.netWmName = XInternAtom(connection.display, "_NET_WM_NAME", False);
    connection.utf8 = XInternAtom(connection.display, "UTF8_STRING", False);
    return true;
}

// The window's _NET_WM_NAME (UTF-8); empty when it has none.
inline std::string NameOf(const Connection &connection, Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string name;
    if (XGetWindowProperty(connection.display, window, connection.netWmName, 0, 1024, False,
                           connection.utf8, &type, &format, &count, &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return name;
}

// The top-level window of that title an event shows: one just mapped under the root (whose
// property changes are watched from then on, so that a title given later is seen) or one whose
// title just changed; None when the event shows none. The root's substructure must be selected.
inline Window TitledWindow(const Connection &connection, const XEvent &event,
                           const std::string &title)
{
    Window candidate = None;
    if (event.type == MapNotify && event.xmap.event == connection.root) {
        candidate = event.xmap.window;
        XSelectInput(connection.display, candidate, PropertyChangeMask);
    } else if (event.type == PropertyNotify && event.xproperty.atom == connection.netWmName) {
        candidate = event.xproperty.window;
    }
    return candidate != None && NameOf(connection, candidate) == title ? candidate : None;
}

} // namespace xwindows
