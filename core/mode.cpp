/*
 * Picks the launch mode from the first argument, testing for an empty list before front().
 */
#include "core/mode.h"

const char kApplicationTitle[] = "すずらん起動カウンター";

LaunchMode DecideMode(const std::vector<std::string> &args)
{
    return !args.empty() && args.front() == "/C" ? LaunchMode::Counter : LaunchMode::Settings;
}
