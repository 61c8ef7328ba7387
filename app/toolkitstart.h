#pragma once
// Start-up settings of the toolkit that bring the first frame sooner and change nothing shown.

#include "core/mode.h"

#include <optional>
#include <string>

// Made just before the QApplication. In counter mode no input method is loaded (the greeting
// window takes no typing): QT_IM_MODULE is "none" while the toolkit starts.
class ToolkitStart {
  public:
    explicit ToolkitStart(LaunchMode mode);
    ToolkitStart(const ToolkitStart &) = delete;
    ToolkitStart &operator=(const ToolkitStart &) = delete;

    // Call once the QApplication exists, before any window is made: puts QT_IM_MODULE back as it
    // was (programs started from this one keep their input method) and loads the font
    // configuration.
    void started();

  private:
    bool m_inputMethodOff = false;
    std::optional<std::string> m_inputModule; // QT_IM_MODULE before, if it was set
};
