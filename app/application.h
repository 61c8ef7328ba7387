#pragma once
// Start-up of the program: the application title, the mode decision and the main window of the
// mode. Counter mode creates the counter window hidden (it shows itself at once or after its
// delay); settings mode creates and shows the settings window. An error that escapes start-up is
// shown in the standard error box; the program still ends with exit code 0.

#include "core/mode.h"

struct LinuxServices;

// Runs the program in mode (DecideMode of the arguments) in an existing QApplication. Returns the
// exit code, always 0.
int RunApplication(LaunchMode mode, LinuxServices &services);
