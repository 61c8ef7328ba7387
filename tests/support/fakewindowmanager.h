#pragma once
// A window manager that records what each window asked for and answers every frame request with
// the frame a test sets.

#include "platform/windowmanager.h"

#include <cstdint>
#include <set>

class FakeWindowManager : public WindowManager {
  public:
    FrameExtents frame;                 // the frame frameOf answers after requestFrame
    std::set<std::uintptr_t> offPanels; // windows that asked to be listed by no panel
    std::set<std::uintptr_t> framed;    // windows that asked for their frame

    void keepOffPanels(std::uintptr_t window) override { offPanels.insert(window); }
    void requestFrame(std::uintptr_t window) override { framed.insert(window); }
    FrameExtents frameOf(std::uintptr_t window) override
    {
        return framed.count(window) ? frame : FrameExtents{};
    }
};
