#pragma once
// The window manager service on an X11 display, through the toolkit's own connection to it:
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER on the unmapped window (the toolkit adds
// its own states to them when it maps the window), _NET_REQUEST_FRAME_EXTENTS and the window
// manager's answer in _NET_FRAME_EXTENTS. The atoms are asked for when the service is made, so
// that their answers are in by the time a window first needs them; the window manager's answer
// is read once the window is about to be shown, and waited for only when the window manager says
// it answers such requests (_NET_SUPPORTED). On another display (Wayland, offscreen) every request
// does nothing.

#include "platform/windowmanager.h"

#include <xcb/xcb.h>

#include <array>

class X11WindowManager : public WindowManager {
  public:
    // Call once the toolkit's application object exists.
    X11WindowManager();
    ~X11WindowManager() override;
    X11WindowManager(const X11WindowManager &) = delete;
    X11WindowManager &operator=(const X11WindowManager &) = delete;

    void keepOffPanels(std::uintptr_t window) override;
    void requestFrame(std::uintptr_t window) override;
    FrameExtents frameOf(std::uintptr_t window) override;

  private:
    enum Atom {
        NetWmState,
        NetWmStateSkipTaskbar,
        NetWmStateSkipPager,
        NetRequestFrameExtents,
        NetFrameExtents,
        NetSupported,
        AtomCount
    };
    // The atoms' values, their answers collected at the first call; false without a display.
    bool atomsReady();
    // Whether the window manager answers frame requests; its answer collected at the first call.
    bool answersFrameRequests();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::array<xcb_intern_atom_cookie_t, AtomCount> m_atomCookies{};
    std::array<xcb_atom_t, AtomCount> m_atoms{};
    bool m_atomsRead = false;
    bool m_supportAsked = false; // m_supportCookie awaits its answer
    xcb_get_property_cookie_t m_supportCookie{};
    bool m_answersFrames = false;
    xcb_window_t m_frameAsked = XCB_NONE; // the window whose frame was last requested
};
