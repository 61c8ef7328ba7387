/*
 * Creates the SQLite journal behind a C-linkage function; the caller owns the object.
 */
#include "platform/linux/journalmodule.h"

#include "platform/linux/sqlitejournal.h"

extern "C" LaunchJournal *dodivaza_open_journal(const char *path, int busyTimeoutMs)
{
    return new SqliteJournal(path, busyTimeoutMs);
}
