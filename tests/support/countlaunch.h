#pragma once
// One launch counted from start to end: LaunchCounter's read, update and write, waiting for the
// write, with everything it did.

#include "core/history.h"

#include <cstdint>
#include <string>

struct CountedLaunch {
    TLaunchRecord previous; // as read: what the counter window shows
    TLaunchRecord updated;  // with this launch added: the record the launch writes
    bool written = false;
};

inline CountedLaunch CountLaunch(FileSystem &files, const Clock &clock, const std::string &path,
                                 std::int64_t now)
{
    LaunchCounter counter(files, clock, path, now);
    CountedLaunch launch;
    launch.previous = counter.previous();
    launch.updated = UpdateLaunchRecord(launch.previous, now, clock);
    launch.written = counter.waitWritten();
    return launch;
}
