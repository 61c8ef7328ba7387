#include "platform/linux/sqlitejournal.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <utility>

const char kJournalFileName[] = "launch-journal.sqlite3";

namespace {

const char kSchema[] = "CREATE TABLE IF NOT EXISTS launches ("
                       " id INTEGER PRIMARY KEY,"
                       " utc INTEGER NOT NULL,"
                       " utc_offset INTEGER NOT NULL,"
                       " local_hour INTEGER NOT NULL,"
                       " speaker INTEGER NOT NULL,"
                       " companion INTEGER NOT NULL,"
                       " entry INTEGER NOT NULL,"
                       " birthday INTEGER NOT NULL,"
                       " voice INTEGER NOT NULL);"
                       "CREATE INDEX IF NOT EXISTS launches_by_hour"
                       " ON launches(local_hour, utc, utc_offset);"
                       "CREATE INDEX IF NOT EXISTS launches_by_greeting"
                       " ON launches(speaker, entry, utc, utc_offset, companion);"
                       "CREATE INDEX IF NOT EXISTS launches_by_birthday"
                       " ON launches(birthday, utc, utc_offset, speaker) WHERE birthday >= 0;";

bool isDamaged(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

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

SqliteJournal::~SqliteJournal() { close(); }

void SqliteJournal::close()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int SqliteJournal::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

bool SqliteJournal::openOnce()
{
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
        rc = exec("PRAGMA journal_mode=WAL");
    }
    // With the write-ahead log this keeps the database whole on a crash and saves a flush per
    // launch; a power cut may lose the last launch's row, never the rest.
    if (rc == SQLITE_OK)
        rc = exec("PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK)
        rc = exec(kSchema);
    if (rc == SQLITE_OK)
        return true;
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
    if (stat(m_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        m_failed = true;
        return false;
    }
    if (openOnce() || (!existsAt(m_path) && openOnce()))
        return true;
    m_failed = true;
    return false;
}

void SqliteJournal::setAside()
{
    std::string aside = m_path + ".damaged-" + dateSuffix();
    for (int n = 2; existsAt(aside) && n < 100; ++n)
        aside = m_path + ".damaged-" + dateSuffix() + "-" + std::to_string(n);
    if (std::rename(m_path.c_str(), aside.c_str()) != 0)
        return;
    for (const char *log : {"-wal", "-shm"})
        std::rename((m_path + log).c_str(), (aside + log).c_str());
}

bool SqliteJournal::record(const JournalLaunch &launch)
{
    for (int attempt = 0; attempt < 2 && open(); ++attempt) {
        Statement insert(m_db, "INSERT INTO launches (utc, utc_offset, local_hour, speaker,"
                               " companion, entry, birthday, voice)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        int rc = SQLITE_ERROR;
        if (insert) {
            sqlite3_stmt *s = insert.get();
            sqlite3_bind_int64(s, 1, launch.utc);
            sqlite3_bind_int(s, 2, launch.utcOffset);
            sqlite3_bind_int64(s, 3, floorDiv(launch.utc + launch.utcOffset, 3600));
            sqlite3_bind_int(s, 4, launch.right);
            sqlite3_bind_int(s, 5, launch.left);
            sqlite3_bind_int(s, 6, launch.entry);
            sqlite3_bind_int(s, 7, launch.birthday);
            sqlite3_bind_int(s, 8, launch.voice ? 1 : 0);
            rc = sqlite3_step(s);
            if (rc == SQLITE_DONE)
                return true;
        } else {
            rc = sqlite3_errcode(m_db);
        }
        if (!isDamaged(rc))
            return false;
        close();
        setAside();
    }
    return false;
}

std::vector<JournalHour> SqliteJournal::launchesByHour()
{
    std::vector<JournalHour> hours;
    if (!open())
        return hours;
    Statement query(m_db, "SELECT local_hour, count(*), min(utc + utc_offset),"
                          " max(utc + utc_offset) FROM launches"
                          " GROUP BY local_hour ORDER BY local_hour");
    while (query && sqlite3_step(query.get()) == SQLITE_ROW)
        hours.push_back({query.column(0), query.column(1), query.column(2), query.column(3)});
    return hours;
}

std::vector<JournalFirstHeard> SqliteJournal::firstHeard()
{
    std::vector<JournalFirstHeard> heard;
    if (!open())
        return heard;
    // SQLite takes the bare columns from the row that holds the minimum.
    Statement greetings(m_db, "SELECT speaker, entry, min(utc), utc_offset, companion"
                              " FROM launches GROUP BY speaker, entry");
    while (greetings && sqlite3_step(greetings.get()) == SQLITE_ROW)
        heard.push_back({int(greetings.column(0)), int(greetings.column(1)), greetings.column(2),
                         std::int32_t(greetings.column(3)), int(greetings.column(4))});
    // A birthday notice's companion is the speaker of that launch.
    Statement birthdays(m_db, "SELECT birthday, min(utc), utc_offset, speaker FROM launches"
                              " WHERE birthday >= 0 GROUP BY birthday");
    while (birthdays && sqlite3_step(birthdays.get()) == SQLITE_ROW)
        heard.push_back({int(birthdays.column(0)), kFirstHeardBirthday, birthdays.column(1),
                         std::int32_t(birthdays.column(2)), int(birthdays.column(3))});
    return heard;
}

bool SqliteJournal::clear()
{
    if (!open())
        return false;
    // The cleared launches are overwritten on disk, not only unlinked from the table.
    exec("PRAGMA secure_delete=ON");
    const bool ok = exec("DELETE FROM launches") == SQLITE_OK;
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    exec("VACUUM");
    return ok;
}
