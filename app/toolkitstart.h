#pragma once
// Start-up settings of the toolkit that bring the first frame sooner and change nothing shown.

#include "core/mode.h"
#include "platform/startupenvironment.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Made just before the QApplication, after every change the program makes to its environment.
// In counter mode no input method is loaded (the greeting window takes no typing): QT_IM_MODULE is
// "none" while the toolkit starts. In both modes, where asking for the session bus could only end
// in a failed launch of one, the system's environment makes the toolkit give up on it at once
// (StartupEnvironment::turnOffFutileBusLaunch).
//
// The system's font configuration (StartupEnvironment::loadFontConfiguration) loads on a thread of
// its own while the toolkit starts, where that start changes nothing the loading reads: the toolkit
// then takes no launcher's startup token out of the environment (neither DESKTOP_STARTUP_ID nor
// XDG_ACTIVATION_TOKEN is set) and keeps the locale of the environment, which it does when that
// locale is UTF-8. The locale is applied here, as the toolkit's start would. Otherwise it loads
// once the toolkit has started. Once the toolkit has started, that thread goes on to fill the
// toolkit's font database (a list of the installed fonts, shared by all threads and guarded by the
// toolkit), while the window is being made.
class ToolkitStart {
  public:
    // environment: the system's part of the start; it must outlive this.
    ToolkitStart(LaunchMode mode, StartupEnvironment &environment);
    ~ToolkitStart();
    ToolkitStart(const ToolkitStart &) = delete;
    ToolkitStart &operator=(const ToolkitStart &) = delete;

    // Call once the QApplication exists, before any window is made: the font configuration is
    // loaded when this returns, the toolkit has asked for the session bus where it was to give up
    // at once, and QT_IM_MODULE and the bus's part of the environment are back as they were
    // (programs started from this one keep their input method and find a bus started later).
    void started();

    // Call before the QApplication goes: the font thread has ended when this returns.
    void finished();

  private:
    // The font thread: loads the font configuration, then waits for the go-ahead and fills the
    // toolkit's font database if told to.
    void loadFonts();
    // Lets the font thread go on, filling the font database or not.
    void release(bool fillDatabase);

    StartupEnvironment &m_environment;
    bool m_alongside = false; // the font configuration is loading beside the toolkit's start
    bool m_inputMethodOff = false;
    bool m_busLaunchOff = false; // the toolkit is to give up on the session bus at once
    std::optional<std::string> m_inputModule; // QT_IM_MODULE before, if it was set
    std::thread m_fonts;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_configured = false; // the font thread has loaded the font configuration
    bool m_released = false;   // the font thread may go on
    bool m_fillDatabase = false;
};
