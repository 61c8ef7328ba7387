#pragma once
// The launch mode: counter mode when the first argument is exactly "/C" (byte-wise, case-sensitive),
// settings mode for every other start. Further arguments are ignored.

#include <string>
#include <vector>

enum class LaunchMode { Counter, Settings };

// args: the command-line arguments without the program name.
LaunchMode DecideMode(const std::vector<std::string> &args);
