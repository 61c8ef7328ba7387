#pragma once
// Start-up of the program: the application title, the mode decision and the main window of the
// mode. Counter mode creates the counter window hidden (it shows itself at once or after its
// delay); settings mode creates and shows the settings window. An error that escapes start-up is
// shown in the standard error box; the program still ends with exit code 0.

#include "core/mode.h"
#include "platform/services.h"

// How long one of a greeting's journal operations may wait for another process's hold on the
// journal (ms): as long as the greeting lasts, since its end gives the journal up.
inline constexpr int kGreetingJournalWaitMs = 24 * 60 * 60 * 1000;

// Runs the program in mode (DecideMode of the arguments) in an existing QApplication, over a
// system's services. Returns the exit code, always 0.
int RunApplication(LaunchMode mode, const PlatformServices &services);
