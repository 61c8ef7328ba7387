#include "core/mode.h"

LaunchMode DecideMode(const std::vector<std::string> &args)
{
    return !args.empty() && args.front() == "/C" ? LaunchMode::Counter : LaunchMode::Settings;
}
