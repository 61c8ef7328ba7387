#pragma once
// The journal module's entry (dodivaza_journal.so, loaded by ModuleJournal).

#include "platform/launchjournal.h"

inline constexpr char kJournalModule[] = "dodivaza_journal";
inline constexpr char kJournalModuleEntry[] = "dodivaza_open_journal";

// Makes the SQLite journal of the database file path (opened at its first use), whose operations
// wait at most busyTimeoutMs each for another process's hold on it; the caller owns it. Never
// nullptr.
extern "C" LaunchJournal *dodivaza_open_journal(const char *path, int busyTimeoutMs);
using JournalModuleEntry = decltype(&dodivaza_open_journal);
