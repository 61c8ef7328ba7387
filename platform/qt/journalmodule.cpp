/*
 * Creates the SQLite journal behind an entry with C linkage.
 */
#include "platform/qt/journalmodule.h"

#include "platform/qt/sqlitejournal.h"

extern "C" LaunchJournal *dodivaza_open_journal(const char *path, int busyTimeoutMs)
{
    return new SqliteJournal(path, busyTimeoutMs);
}
