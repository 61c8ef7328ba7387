#pragma once
// The launch journal in an SQLite database file beside the launch history
// ("launch-journal.sqlite3"), in write-ahead-log mode with a busy timeout, so that many starts at
// once each add their row. The database is opened at its first use. Anything but a regular file
// at its path is left alone and the journal is then unusable; a damaged database is moved aside
// as "<name>.damaged-<date>" (with its log files) and started afresh, never deleted.

#include "platform/launchjournal.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

inline constexpr char kJournalFileName[] = "launch-journal.sqlite3";

class SqliteJournal : public LaunchJournal {
  public:
    // path: the database file; its folder must exist. busyTimeoutMs: how long a write waits for
    // another process's write before it gives up.
    explicit SqliteJournal(std::string path, int busyTimeoutMs = 5000);
    ~SqliteJournal() override;
    SqliteJournal(const SqliteJournal &) = delete;
    SqliteJournal &operator=(const SqliteJournal &) = delete;

    bool record(const JournalLaunch &launch) override;
    // Adds many launches in one transaction (a journal filled for pictures and benchmarks); all
    // or none are stored.
    bool recordAll(const std::vector<JournalLaunch> &launches);
    std::vector<JournalHour> launchesByHour() override;
    std::vector<JournalFirstHeard> firstHeard() override;
    bool clear() override;

  private:
    bool open();
    bool openOnce();
    void close();
    void setAside();
    // Runs one statement without results; its SQLite result code.
    int exec(const char *sql);
    // As exec, but while another process holds the database's lock it tries again until the busy
    // timeout has passed: SQLite answers "busy" at once, without waiting, when many processes
    // switch a new database to the write-ahead log together.
    int execWaiting(const char *sql);
    // Stores one launch with the prepared insert; the SQLite result code of its step.
    static int insert(sqlite3_stmt *statement, const JournalLaunch &launch);

    std::string m_path;
    int m_busyTimeoutMs;
    sqlite3 *m_db = nullptr;
    bool m_failed = false; // opening failed for good in this process
};
