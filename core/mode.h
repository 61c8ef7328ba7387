#pragma once
// The launch mode: counter mode when the first argument is exactly "/C" (byte-wise,
// case-sensitive), settings mode for every other start. Further arguments are ignored.

#include <string>
#include <vector>

// The application title (UTF-8), also the counter window's caption and the title of error boxes.
extern const char kApplicationTitle[];

enum class LaunchMode { Counter, Settings };

// args: the command-line arguments without the program name.
LaunchMode DecideMode(const std::vector<std::string> &args);
