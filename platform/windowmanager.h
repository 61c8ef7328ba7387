#pragma once
// The window manager service: what a window asks of the desktop's window manager beyond what the
// toolkit asks for it. A window is named by its native id (the toolkit's window id); each call is
// made after the window exists natively and before it is first shown. Where no window manager
// runs (or the display has none of these notions), the requests do nothing and the frame is 0.

#include "core/placement.h"

#include <cstdint>

class WindowManager {
  public:
    virtual ~WindowManager() = default;
    // Asks that no task bar and no pager list the window.
    virtual void keepOffPanels(std::uintptr_t window) = 0;
    // Asks the window manager for the frame it will add to the window, which frameOf then reads.
    virtual void requestFrame(std::uintptr_t window) = 0;
    // The frame the window manager adds to the window, in the display's device pixels. After
    // requestFrame, waits a bounded time (at most kFrameWaitMs) for a window manager that answers
    // such requests; 0 on each side when none answers.
    virtual FrameExtents frameOf(std::uintptr_t window) = 0;

    static constexpr int kFrameWaitMs = 200;
};
