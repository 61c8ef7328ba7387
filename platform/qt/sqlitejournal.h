#pragma once
// The launch journal in an SQLite database file beside the launch history
// ("launch-journal.sqlite3"), in write-ahead-log mode, so that many starts at once each add their
// row. The database is opened at the first operation that needs it, and again at the next one
// after it could not be used.
//
// Only a journal of ours is used, and nothing else is changed:
//   - the file, and each of SQLite's side files beside it ("-journal", "-wal", "-shm"), must be a
//     regular file that belongs to the user the program runs as (a named pipe would block SQLite
//     for good); a symbolic link is followed only when each link on the way belongs to that user
//     and it leads to an existing journal of ours;
//   - a database that holds tables other than the journal's is another program's: it is left
//     exactly as it is (it is looked at without locks and without side files);
//   - a file its owner marked read-only is read, never written;
//   - in a folder where no file may be created, rows are added only when the write-ahead log is
//     there already (SQLite's shared-memory index is then not needed: the connection holds the
//     database alone); a rollback journal or none at all could leave the database damaged.
// A damaged journal file of ours is moved aside as "<name>.damaged-<date>" (with its log files)
// and started afresh, never deleted.

#include "platform/launchjournal.h"

#include <atomic>
#include <chrono>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SqliteJournal : public LaunchJournal {
  public:
    // path: the database file; its folder must exist. busyTimeoutMs: how long one operation
    // waits in all for another process's hold on the database before it fails.
    explicit SqliteJournal(std::string path, int busyTimeoutMs = 5000);
    ~SqliteJournal() override;
    SqliteJournal(const SqliteJournal &) = delete;
    SqliteJournal &operator=(const SqliteJournal &) = delete;

    bool record(const JournalLaunch &launch) override;
    bool markVoicePlayed() override;
    // Adds many launches in one transaction (a journal filled for pictures and benchmarks); all
    // or none are stored.
    bool recordAll(const std::vector<JournalLaunch> &launches);
    std::optional<std::vector<JournalHour>> launchesByHour() override;
    std::optional<std::vector<JournalFirstHeard>> firstHeard() override;
    std::optional<JournalBirthdayGreeting> birthdayGreeting(int character, int speaker,
                                                            std::int64_t utc) override;
    bool clear() override;
    void giveUp() override;

  private:
    enum class Need { Read, Write };
    // What lies at the path: unusable, nothing yet, or a file of ours to open.
    struct Target {
        bool usable = false;
        bool exists = false;
        bool empty = false; // exists with no byte in it
        bool throughLink = false;
        bool writable = false;   // not there yet, or its owner did not mark it read-only
        bool walExists = false;  // the write-ahead log is there
        bool shmExists = false;  // SQLite's shared-memory index is there
        bool folderOpen = false; // files may be created beside it
        std::string path;        // the file itself, links followed
    };

    // Looks at the path and its side files without opening anything.
    static Target inspect(const std::string &path);
    // Starts one public operation: its waits end busyTimeoutMs from now.
    void beginOperation();
    // Opens the database for need when it is not open so; false when it cannot be used now
    // (m_missing tells that no journal is there yet).
    bool open(Need need);
    // One attempt: SQLITE_OK, SQLITE_CANTOPEN for what the rules above refuse, or SQLite's code.
    int openFor(Need need);
    // The write-ahead log and the journal's tables, once per connection; SQLite's code.
    int prepareForWriting();
    // A damaged file of ours may be moved aside; one reached through a link or marked read-only
    // is left as it is.
    bool mayMoveAside() const;
    void close();
    void setAside();
    // The busy handler: waits a few milliseconds while the operation's time is not over.
    static int busyWait(void *self, int attempts);
    bool waitLonger() const;
    // Runs one statement without results; its SQLite result code.
    int exec(const char *sql);
    // As exec, but while another process holds the database's lock it tries again until the
    // operation's time is over: SQLite answers "busy" at once, without waiting, when many
    // processes switch a new database to the write-ahead log together.
    int execWaiting(const char *sql);
    // Stores one launch with the prepared insert; the SQLite result code of its step.
    static int insert(sqlite3_stmt *statement, const JournalLaunch &launch);
    // Reads rows with query, its parameters given by bind, each row to add; nothing when the
    // journal cannot be read now.
    template <typename Row, typename Add, typename Bind = void (*)(sqlite3_stmt *)>
    std::optional<std::vector<Row>> readAll(
        const char *query, Add add, Bind bind = [](sqlite3_stmt *) {});

    std::string m_path;
    int m_busyTimeoutMs;
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<bool> m_givenUp{false};
    sqlite3 *m_db = nullptr;
    Target m_target; // of the open database
    bool m_preparedForWriting = false;
    bool m_missing = false;     // the last open found no journal at the path yet
    long long m_lastRow = 0;    // the row this object recorded last, 0 for none
    JournalLaunch m_lastLaunch; // what that row holds
};
