/*
 * Stores launches in an SQLite database and reads back the summary tables that its triggers fill.
 * The public calls open the database on demand through open(); once that has failed, m_failed
 * makes later attempts fail at once. A database that SQLite reports as corrupt, or as no database,
 * while it is opened or a single launch is recorded is closed and renamed aside, and a new one is
 * begun at the same path. The connection is opened without SQLite's own mutexes, so an object must
 * not be used by two threads at the same time.
 */
#include "platform/linux/sqlitejournal.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <utility>

namespace {

// One row per launch in "launches"; the triggers keep the two small tables the views read
// (launches per local hour, the first showing of each greeting and birthday notice) in step with
// it, in the same transaction, so that opening a view never scans the launches themselves.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS launches ("
    " id INTEGER PRIMARY KEY, utc INTEGER NOT NULL, utc_offset INTEGER NOT NULL,"
    " local_hour INTEGER NOT NULL, speaker INTEGER NOT NULL, companion INTEGER NOT NULL,"
    " entry INTEGER NOT NULL, birthday INTEGER NOT NULL, voice INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS launch_hours ("
    " local_hour INTEGER PRIMARY KEY, launches INTEGER NOT NULL,"
    " first_local INTEGER NOT NULL, last_local INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS first_heard ("
    " speaker INTEGER NOT NULL, entry INTEGER NOT NULL, utc INTEGER NOT NULL,"
    " utc_offset INTEGER NOT NULL, companion INTEGER NOT NULL,"
    " PRIMARY KEY (speaker, entry)) WITHOUT ROWID;"
    "CREATE TRIGGER IF NOT EXISTS launches_summed AFTER INSERT ON launches BEGIN"
    " INSERT INTO launch_hours VALUES (NEW.local_hour, 1, NEW.utc + NEW.utc_offset,"
    "  NEW.utc + NEW.utc_offset)"
    "  ON CONFLICT (local_hour) DO UPDATE SET launches = launches + 1,"
    "  first_local = min(first_local, excluded.first_local),"
    "  last_local = max(last_local, excluded.last_local);"
    " INSERT INTO first_heard VALUES (NEW.speaker, NEW.entry, NEW.utc, NEW.utc_offset,"
    "  NEW.companion)"
    "  ON CONFLICT (speaker, entry) DO UPDATE SET utc = excluded.utc,"
    "  utc_offset = excluded.utc_offset, companion = excluded.companion"
    "  WHERE excluded.utc < first_heard.utc;"
    // A birthday notice is kept as entry -1 of the birthday character, said by the speaker.
    " INSERT INTO first_heard SELECT NEW.birthday, -1, NEW.utc, NEW.utc_offset, NEW.speaker"
    "  WHERE NEW.birthday >= 0"
    "  ON CONFLICT (speaker, entry) DO UPDATE SET utc = excluded.utc,"
    "  utc_offset = excluded.utc_offset, companion = excluded.companion"
    "  WHERE excluded.utc < first_heard.utc;"
    " END;";

static_assert(kFirstHeardBirthday == -1, "the schema keeps birthday notices as entry -1");

bool isDamaged(int rc)
{
    // Extended result codes carry the primary code in their low byte: 779 (SQLITE_CORRUPT_INDEX)
    // gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Division in C++ rounds towards zero, which would put the hours before and after 1970 began both
// at 0. Here -1 / 3600 has quotient 0 and remainder -1, so the result is -1, while 7200 / 3600
// stays 2. b must not be 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3 *db, const char *sql)
    {
        // A statement that cannot be prepared is left null; callers test for that before use, and
        // finalizing null does nothing.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }
    std::int64_t column(int i) const { return sqlite3_column_int64(m_stmt, i); }

  private:
    sqlite3_stmt *m_stmt = nullptr;
};

std::string dateSuffix()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // This text stands when the local time cannot be worked out, so the name of the file set aside
    // is never left without a suffix.
    char text[32] = "unknown";
    if (localtime_r(&now, &tm))
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool existsAt(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

SqliteJournal::SqliteJournal(std::string path, int busyTimeoutMs)
    : m_path(std::move(path)), m_busyTimeoutMs(busyTimeoutMs)
{
}

SqliteJournal::~SqliteJournal()
{
    close();
}

void SqliteJournal::close()
{
    // Null is accepted, so closing twice does no harm. In record() a statement is still alive at
    // this point: close_v2 then puts off the real close until it is finalized, where sqlite3_close
    // would refuse.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int SqliteJournal::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

// SQLite may report busy without calling its busy handler, so these statements are also repeated
// here. The first try is made even with a timeout of 0. The deadline is checked only between
// tries, and a try can itself wait, so the whole may last longer than the timeout.
int SqliteJournal::execWaiting(const char *sql)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(m_busyTimeoutMs);
    int rc = exec(sql);
    while ((rc & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
        sqlite3_sleep(5);
        rc = exec(sql);
    }
    return rc;
}

bool SqliteJournal::openOnce()
{
    int rc =
        sqlite3_open_v2(m_path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
        rc = execWaiting("PRAGMA journal_mode=WAL");
    }
    // With the write-ahead log this keeps the database whole on a crash and saves a flush per
    // launch; a power cut may lose the last launch's row, never the rest.
    if (rc == SQLITE_OK)
        rc = exec("PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK)
        rc = execWaiting(kSchema);
    if (rc == SQLITE_OK)
        return true;
    // sqlite3_open_v2 usually gives a handle even when it fails, so each failure ends in a close.
    // It comes before setAside() so that the files are let go before they are renamed; rc still
    // holds the cause.
    close();
    if (isDamaged(rc))
        setAside();
    return false;
}

bool SqliteJournal::open()
{
    if (m_db)
        return true;
    if (m_failed)
        return false;
    struct stat st;
    // A missing file passes, as opening creates it. A folder or another thing that is no regular
    // file is left untouched, and the journal gives up.
    if (stat(m_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        m_failed = true;
        return false;
    }
    // When setAside() has moved a damaged file away, the path is free and the second try creates a
    // new database. If a file is still there, as after waiting in vain for a lock, there is no
    // second try.
    if (openOnce() || (!existsAt(m_path) && openOnce()))
        return true;
    m_failed = true;
    return false;
}

void SqliteJournal::setAside()
{
    std::string aside = m_path + ".damaged-" + dateSuffix();
    // A name already taken gets a number: the second file set aside within one second ends in
    // "-2".
    for (int n = 2; existsAt(aside) && n < 100; ++n)
        aside = m_path + ".damaged-" + dateSuffix() + "-" + std::to_string(n);
    if (std::rename(m_path.c_str(), aside.c_str()) != 0)
        return;
    // SQLite finds these logs by the database's name, so they must move with it under the matching
    // name; left behind, they would lie beside the new database as if they were its own. One that
    // does not exist is simply passed over.
    for (const char *log : {"-wal", "-shm"})
        std::rename((m_path + log).c_str(), (aside + log).c_str());
}

namespace {
const char kInsert[] = "INSERT INTO launches (utc, utc_offset, local_hour, speaker, companion,"
                       " entry, birthday, voice) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
} // namespace

int SqliteJournal::insert(sqlite3_stmt *s, const JournalLaunch &launch)
{
    // recordAll() uses one statement for many rows, and SQLite refuses to bind values to a
    // statement that has been stepped and not reset.
    sqlite3_reset(s);
    sqlite3_bind_int64(s, 1, launch.utc);
    sqlite3_bind_int(s, 2, launch.utcOffset);
    // The hour is counted in local time: utc 5400 with an offset of 7200 gives 12600, which is
    // hour 3.
    sqlite3_bind_int64(s, 3, floorDiv(launch.utc + launch.utcOffset, 3600));
    sqlite3_bind_int(s, 4, launch.right);
    sqlite3_bind_int(s, 5, launch.left);
    sqlite3_bind_int(s, 6, launch.entry);
    sqlite3_bind_int(s, 7, launch.birthday);
    sqlite3_bind_int(s, 8, launch.voice ? 1 : 0);
    return sqlite3_step(s);
}

// The second attempt is only for a damaged database: once it is set aside, open() makes a new one
// and the same launch goes there. Any other error, such as a full disk, returns false at once.
bool SqliteJournal::record(const JournalLaunch &launch)
{
    for (int attempt = 0; attempt < 2 && open(); ++attempt) {
        Statement statement(m_db, kInsert);
        const int rc = statement ? insert(statement.get(), launch) : sqlite3_errcode(m_db);
        if (rc == SQLITE_DONE)
            return true;
        if (!isDamaged(rc))
            return false;
        close();
        setAside();
    }
    return false;
}

// One transaction holds the whole list, so either all launches are stored or none. BEGIN IMMEDIATE
// takes the write lock at the start, so a lock held elsewhere shows before the first row. An empty
// list commits nothing and succeeds.
bool SqliteJournal::recordAll(const std::vector<JournalLaunch> &launches)
{
    if (!open() || exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return false;
    bool ok = true;
    {
        // The inner block finalizes the statement before the transaction is ended.
        Statement statement(m_db, kInsert);
        ok = bool(statement);
        for (std::size_t i = 0; ok && i < launches.size(); ++i)
            ok = insert(statement.get(), launches[i]) == SQLITE_DONE;
    }
    // A ROLLBACK that succeeds must still report failure, hence the last test of ok.
    return exec(ok ? "COMMIT" : "ROLLBACK") == SQLITE_OK && ok;
}

std::vector<JournalHour> SqliteJournal::launchesByHour()
{
    std::vector<JournalHour> hours;
    if (!open())
        return hours;
    Statement query(m_db, "SELECT local_hour, launches, first_local, last_local"
                          " FROM launch_hours ORDER BY local_hour");
    // The loop ends at the last row and at an error alike, so the caller gets the rows read so
    // far, or none if the journal did not open.
    while (query && sqlite3_step(query.get()) == SQLITE_ROW)
        hours.push_back({query.column(0), query.column(1), query.column(2), query.column(3)});
    return hours;
}

std::vector<JournalFirstHeard> SqliteJournal::firstHeard()
{
    std::vector<JournalFirstHeard> heard;
    if (!open())
        return heard;
    // In rows with entry -1 the speaker column holds the birthday character and companion the one
    // who said the notice. The rows come in no promised order.
    Statement query(m_db, "SELECT speaker, entry, utc, utc_offset, companion FROM first_heard");
    while (query && sqlite3_step(query.get()) == SQLITE_ROW)
        heard.push_back({int(query.column(0)), int(query.column(1)), query.column(2),
                         std::int32_t(query.column(3)), int(query.column(4))});
    return heard;
}

bool SqliteJournal::clear()
{
    if (!open())
        return false;
    // The cleared launches are overwritten on disk, not only unlinked from the table.
    exec("PRAGMA secure_delete=ON");
    // sqlite3_exec stops at the first statement that fails, which can leave the transaction open;
    // the ROLLBACK below then ends it and brings the rows back.
    const bool ok = exec("BEGIN IMMEDIATE; DELETE FROM launches; DELETE FROM launch_hours;"
                         " DELETE FROM first_heard; COMMIT") == SQLITE_OK;
    if (!ok)
        exec("ROLLBACK");
    // Empties the write-ahead log, which may still hold pages with the old rows. This and VACUUM,
    // which cannot run inside a transaction, therefore come after it has ended; the return value
    // speaks only of the deletion.
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    exec("VACUUM");
    return ok;
}
