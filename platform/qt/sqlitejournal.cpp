/*
 * Stores launches in an SQLite database that several processes may use at once. An operation on
 * the database first sets its deadline with beginOperation(), then calls open(), which reuses the
 * connection, readies a reading one for writing, or has openFor() check the path and content
 * before SQLite opens it. New rows go into "launches", and the trigger fills the tables that
 * launchesByHour() and firstHeard() read. The operations share one connection opened without
 * SQLite's mutexes, so they must not overlap; the flag set by giveUp() is atomic.
 */
#include "platform/qt/sqlitejournal.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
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

// Everything the schema above puts in a database's list of tables.
constexpr const char *kJournalNames[] = {"launches", "launch_hours", "first_heard",
                                         "launches_summed"};

// SQLite's side files of a database, named by appending these to its path.
constexpr const char *kSideFiles[] = {"-journal", "-wal", "-shm"};

constexpr int kMaxLinks = 8; // links followed one after the other, as the kernel's limit

static_assert(kFirstHeardBirthday == -1, "the schema keeps birthday notices as entry -1");

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267
// & 255 is 11, SQLITE_CORRUPT.
bool IsDamaged(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Rounds down where C++ rounds towards zero, so times before 1970 fall in the right hour: -1 /
// 3600 is 0 with a remainder, which becomes -1. b must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3 *db, const char *sql)
    {
        m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
        if (m_rc != SQLITE_OK)
            m_stmt = nullptr;
    }
    // Finalizing null does nothing, so a failed preparation needs no special case.
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement a second time.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    // The result of preparing only; the code of a later step is not kept here.
    int prepared() const { return m_rc; }
    sqlite3_stmt *get() const { return m_stmt; }
    std::int64_t column(int i) const { return sqlite3_column_int64(m_stmt, i); }
    std::string text(int i) const
    {
        // SQLite returns null for a NULL column, which becomes an empty string.
        const unsigned char *t = sqlite3_column_text(m_stmt, i);
        return t ? reinterpret_cast<const char *>(t) : "";
    }

  private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// Local time to the second, so two calls within one second give the same text; setAside() adds a
// number for that case.
std::string DateSuffix()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    char text[32] = "unknown";
    if (localtime_r(&now, &tm))
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// lstat() does not follow links, so a link that leads nowhere still counts as a name taken.
bool ExistsAt(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// "j.db" gives ".", "/j.db" gives "/", and "/home/j.db" gives "/home".
std::string FolderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// path as an SQLite file name URI, every byte but the plain ones percent-encoded.
std::string FileUri(const std::string &path, const char *query)
{
    std::string uri = "file:";
    for (const unsigned char c : path) {
        // A bare "?" or "#" would end the path and a bare "%" would start an escape, so "a b?"
        // becomes "a%20b%3F".
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?" + query;
}

// What LookAt() concludes. openFor() refuses Foreign, and NotADatabase when it is reached through
// a link; with the others it goes on to open the file.
enum class Content { Ours, Foreign, NotADatabase, Unknown };

// What the existing database at path holds, looked at as an unchanging file: without locks, side
// files or any write, so that another program's database is left exactly as it is. A file that
// another process writes meanwhile may read as damaged: that is Unknown, and only a reading
// under SQLite's locks decides then.
Content LookAt(const std::string &path)
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Content content = Content::Unknown;
    if (rc == SQLITE_OK) {
        Statement names(db, "SELECT name FROM sqlite_master");
        rc = names.prepared();
        if (names) {
            // A database without tables stays Ours, and the first name not in kJournalNames ends
            // the loop.
            content = Content::Ours;
            while (content == Content::Ours && (rc = sqlite3_step(names.get())) == SQLITE_ROW) {
                const std::string name = names.text(0);
                bool known = false;
                for (const char *ours : kJournalNames)
                    known = known || name == ours;
                if (!known)
                    content = Content::Foreign;
            }
            // The list broke off with an error, so the names not yet read could still be another
            // program's.
            if (content == Content::Ours && rc != SQLITE_DONE)
                content = Content::Unknown;
        }
    }
    // Also needed after a failed open, since SQLite usually hands out a handle even then.
    sqlite3_close_v2(db);
    if (content == Content::Unknown && (rc & 0xff) == SQLITE_NOTADB)
        return Content::NotADatabase;
    return content;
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
    // A null handle is ignored, and a statement still alive delays the real closing until it is
    // finalized, as in record(). m_target keeps its value, because mayMoveAside() is asked about
    // it after closing.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_preparedForWriting = false;
}

void SqliteJournal::giveUp()
{
    // Nothing resets this flag: later operations still run, but fail at the first lock they would
    // have to wait for.
    m_givenUp = true;
}

void SqliteJournal::beginOperation()
{
    // A steady clock, so that setting the system's time neither shortens nor lengthens the wait.
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_busyTimeoutMs);
}

bool SqliteJournal::waitLonger() const
{
    return !m_givenUp && std::chrono::steady_clock::now() < m_deadline;
}

// SQLite calls this when it meets a lock: 1 makes it try again, 0 makes it return SQLITE_BUSY to
// the caller.
int SqliteJournal::busyWait(void *self, int)
{
    if (!static_cast<const SqliteJournal *>(self)->waitLonger())
        return 0;
    sqlite3_sleep(5);
    return 1;
}

int SqliteJournal::exec(const char *sql)
{
    // Text with several statements runs in order and stops at the first failure; the schema and
    // clear() rely on this.
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

int SqliteJournal::execWaiting(const char *sql)
{
    int rc = exec(sql);
    while (IsBusy(rc) && waitLonger()) {
        sqlite3_sleep(5);
        // The text runs again from its start, so it must bear repeating: the schema has IF NOT
        // EXISTS, and a BEGIN IMMEDIATE that was refused has started nothing.
        rc = exec(sql);
    }
    return rc;
}

// Follows links by hand, so that the owner and kind of each step can be checked. Each refusal
// returns a default Target, whose usable is false; usable is set only at the end.
SqliteJournal::Target SqliteJournal::inspect(const std::string &path)
{
    Target t;
    const uid_t me = geteuid();
    std::string p = path;
    struct stat st;
    for (int links = 0;; ++links) {
        if (lstat(p.c_str(), &st) != 0) {
            // Nothing there yet: a journal is made, but never at the end of a link.
            if (errno != ENOENT || t.throughLink)
                return Target();
            t.writable = true;
            t.path = p;
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            // An empty file directly at the path is accepted as a journal to be filled, but not
            // one behind a link, where nothing shows that it is ours.
            if (!S_ISREG(st.st_mode) || st.st_uid != me || (t.throughLink && st.st_size == 0))
                return Target();
            t.exists = true;
            t.empty = st.st_size == 0;
            // The owner's bit is the one that matters, since the file was just found to belong to
            // this user.
            t.writable = (st.st_mode & S_IWUSR) != 0;
            t.path = p;
            break;
        }
        // links counts from 0, so eight links are followed and a ninth refuses the path.
        if (st.st_uid != me || links == kMaxLinks)
            return Target();
        char target[PATH_MAX];
        const ssize_t n = readlink(p.c_str(), target, sizeof target);
        // readlink() adds no terminator and does not report cutting, so a full buffer may hold
        // only part of the target and is refused.
        if (n <= 0 || std::size_t(n) >= sizeof target)
            return Target();
        const std::string next(target, std::size_t(n));
        // A relative target counts from the link's own folder: "/a/b/j" pointing to "../k" gives
        // "/a/b/../k". If p has no slash, that folder is the working directory and the target
        // serves as it is.
        p = next[0] == '/' || p.find('/') == std::string::npos
                ? next
                : p.substr(0, p.rfind('/') + 1) + next;
        t.throughLink = true;
    }
    // The side files are sought beside the file the links lead to, where SQLite will look for
    // them.
    for (const char *side : kSideFiles) {
        if (lstat((t.path + side).c_str(), &st) != 0) {
            if (errno != ENOENT)
                return Target();
            continue;
        }
        if (!S_ISREG(st.st_mode) || st.st_uid != me)
            return Target();
        if (std::strcmp(side, "-wal") == 0)
            t.walExists = true;
        if (std::strcmp(side, "-shm") == 0)
            t.shmExists = true;
    }
    // Creating a file in a folder takes both write and search permission on it.
    t.folderOpen = access(FolderOf(t.path).c_str(), W_OK | X_OK) == 0;
    t.usable = true;
    return t;
}

bool SqliteJournal::mayMoveAside() const
{
    // Without a link, m_path and the opened file are the same, which setAside() relies on when it
    // renames m_path.
    return !m_target.throughLink && m_target.writable && m_target.folderOpen;
}

int SqliteJournal::openFor(Need need)
{
    const Target t = inspect(m_path);
    // Lets readAll() tell "no journal yet", an empty answer, from a path that was refused.
    m_missing = t.usable && !t.exists;
    const bool write = need == Need::Write;
    // Reading does not create the file; only a write does, and only where the folder allows it.
    if (!t.usable || (!t.exists && (!write || !t.folderOpen)))
        return SQLITE_CANTOPEN;
    if (t.exists && !t.empty) {
        const Content content = LookAt(t.path);
        if (content == Content::Foreign || (content == Content::NotADatabase && t.throughLink))
            return SQLITE_CANTOPEN;
    }
    // Without the folder, only a write-ahead log already there can take a row safely.
    if (write && (!t.writable || (!t.folderOpen && !t.walExists)))
        return SQLITE_CANTOPEN;
    // The links at the path have been followed by now, so NOFOLLOW makes SQLite refuse one that
    // appears there after inspect().
    int flags = (t.writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX |
                SQLITE_OPEN_NOFOLLOW;
    if (!t.exists)
        flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(t.path.c_str(), &m_db, flags, nullptr);
    // Kept even when opening fails, because open() then asks mayMoveAside() about this file.
    m_target = t;
    if (rc == SQLITE_OK) {
        // Installed before the first statement, so that each one that meets a lock waits by the
        // operation's deadline.
        sqlite3_busy_handler(m_db, &SqliteJournal::busyWait, this);
        // Holding the database alone, SQLite keeps its log index in memory instead of a file.
        if (!t.folderOpen && !t.shmExists)
            rc = exec("PRAGMA locking_mode=EXCLUSIVE");
    }
    if (rc == SQLITE_OK && write)
        rc = prepareForWriting();
    // Leaves m_db null after a failure, which open() takes to mean that nothing is open.
    if (rc != SQLITE_OK)
        close();
    return rc;
}

int SqliteJournal::prepareForWriting()
{
    int rc = SQLITE_OK;
    std::string mode;
    for (;;) {
        Statement walMode(m_db, "PRAGMA journal_mode=WAL");
        rc = walMode ? sqlite3_step(walMode.get()) : walMode.prepared();
        if (rc == SQLITE_ROW) {
            mode = walMode.text(0);
            rc = SQLITE_OK;
        }
        if (!IsBusy(rc) || !waitLonger())
            break;
        sqlite3_sleep(5);
    }
    if (rc == SQLITE_OK && mode != "wal")
        rc = SQLITE_CANTOPEN;
    // With the write-ahead log this keeps the database whole on a crash and saves a flush per
    // launch; a power cut may lose the last launch's row, never the rest.
    if (rc == SQLITE_OK)
        rc = exec("PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK)
        rc = execWaiting(kSchema);
    m_preparedForWriting = rc == SQLITE_OK;
    return rc;
}

bool SqliteJournal::open(Need need)
{
    // A connection prepared for writing serves reads too, but one opened for reading still needs
    // the log mode and the tables before a write.
    if (m_db && (need == Need::Read || m_preparedForWriting))
        return true;
    if (m_db) {
        // A writable file was opened read-write even for reading, so the same connection can be
        // prepared now. If that fails, it is closed and the path is inspected afresh.
        if (m_target.writable && (m_target.folderOpen || m_target.walExists) &&
            prepareForWriting() == SQLITE_OK)
            return true;
        close();
    }
    const int rc = openFor(need);
    if (rc == SQLITE_OK)
        return true;
    if (!IsDamaged(rc) || !mayMoveAside())
        return false;
    setAside();
    // With the damaged file moved away, a write creates a new journal; a read finds none and
    // returns false with m_missing set, which readAll() reports as no rows.
    return openFor(need) == SQLITE_OK;
}

void SqliteJournal::setAside()
{
    std::string aside = m_path + ".damaged-" + DateSuffix();
    // A name already taken gets "-2", then "-3" and so on.
    for (int n = 2; ExistsAt(aside) && n < 100; ++n)
        aside = m_path + ".damaged-" + DateSuffix() + "-" + std::to_string(n);
    // The database moves first: if it cannot, its logs must stay beside it.
    if (std::rename(m_path.c_str(), aside.c_str()) != 0)
        return;
    // SQLite finds a log by the database's name, so the logs take the new name too and a fresh
    // journal does not meet the old ones. A log that is not there is simply skipped.
    for (const char *log : {"-wal", "-shm"})
        std::rename((m_path + log).c_str(), (aside + log).c_str());
}

namespace {
const char kInsert[] = "INSERT INTO launches (utc, utc_offset, local_hour, speaker, companion,"
                       " entry, birthday, voice) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
} // namespace

int SqliteJournal::insert(sqlite3_stmt *s, const JournalLaunch &launch)
{
    // Makes the statement ready for another row in recordAll(). All eight parameters are bound
    // again below, so no value carries over.
    sqlite3_reset(s);
    sqlite3_bind_int64(s, 1, launch.utc);
    sqlite3_bind_int(s, 2, launch.utcOffset);
    // Whole local hours since 1970: utc 7200 with offset 3600 gives 10800 / 3600 = 3, and utc 0
    // with offset -3600 gives -1.
    sqlite3_bind_int64(s, 3, FloorDiv(launch.utc + launch.utcOffset, 3600));
    // The right character is stored as the speaker and the left one as the companion;
    // markVoicePlayed() matches them the same way.
    sqlite3_bind_int(s, 4, launch.right);
    sqlite3_bind_int(s, 5, launch.left);
    sqlite3_bind_int(s, 6, launch.entry);
    sqlite3_bind_int(s, 7, launch.birthday);
    sqlite3_bind_int(s, 8, launch.voice ? 1 : 0);
    return sqlite3_step(s);
}

bool SqliteJournal::record(const JournalLaunch &launch)
{
    beginOperation();
    // The second attempt comes only after a damaged file was set aside; other failures return at
    // once.
    for (int attempt = 0; attempt < 2 && open(Need::Write); ++attempt) {
        Statement statement(m_db, kInsert);
        const int rc = statement ? insert(statement.get(), launch) : statement.prepared();
        if (rc == SQLITE_DONE) {
            // SQLite restores this number when a trigger ends, so it is the row in launches and
            // not one the trigger inserted.
            m_lastRow = sqlite3_last_insert_rowid(m_db);
            m_lastLaunch = launch;
            return true;
        }
        if (!IsDamaged(rc) || !mayMoveAside())
            return false;
        close();
        setAside();
    }
    return false;
}

bool SqliteJournal::markVoicePlayed()
{
    // Nothing recorded by this object yet. recordAll() does not set m_lastRow, so its launches
    // cannot be marked.
    if (m_lastRow == 0)
        return false;
    beginOperation();
    if (!open(Need::Write))
        return false;
    // The row is found by its number and its contents: a journal cleared meanwhile may have
    // given the number to another launch.
    Statement mark(m_db,
                   "UPDATE launches SET voice = 1"
                   " WHERE id = ? AND utc = ? AND speaker = ? AND companion = ? AND entry = ?");
    if (!mark)
        return false;
    sqlite3_bind_int64(mark.get(), 1, m_lastRow);
    sqlite3_bind_int64(mark.get(), 2, m_lastLaunch.utc);
    sqlite3_bind_int(mark.get(), 3, m_lastLaunch.right);
    sqlite3_bind_int(mark.get(), 4, m_lastLaunch.left);
    sqlite3_bind_int(mark.get(), 5, m_lastLaunch.entry);
    // An update that matches no row also ends in SQLITE_DONE, so the count of changed rows
    // decides.
    return sqlite3_step(mark.get()) == SQLITE_DONE && sqlite3_changes(m_db) == 1;
}

bool SqliteJournal::recordAll(const std::vector<JournalLaunch> &launches)
{
    beginOperation();
    // IMMEDIATE takes the write lock here, where waiting is possible, and not at the first insert.
    if (!open(Need::Write) || execWaiting("BEGIN IMMEDIATE") != SQLITE_OK)
        return false;
    bool ok = true;
    {
        // The inner block finalizes the statement before the transaction ends, so none is pending
        // at COMMIT or ROLLBACK.
        Statement statement(m_db, kInsert);
        ok = bool(statement);
        for (std::size_t i = 0; ok && i < launches.size(); ++i)
            ok = insert(statement.get(), launches[i]) == SQLITE_DONE;
    }
    // A rollback that succeeds still returns false, through ok. An empty list commits nothing and
    // returns true.
    return exec(ok ? "COMMIT" : "ROLLBACK") == SQLITE_OK && ok;
}

// An empty list means there is nothing to read: no journal yet, no tables, no matching rows, or a
// damaged file. nullopt means the journal could not be read this time, for example because another
// process held it too long.
template <typename Row, typename Add, typename Bind>
std::optional<std::vector<Row>> SqliteJournal::readAll(const char *query, Add add, Bind bind)
{
    beginOperation();
    if (!open(Need::Read)) {
        if (m_missing)
            return std::vector<Row>();
        return std::nullopt;
    }
    std::vector<Row> rows;
    int rc = SQLITE_OK;
    {
        Statement statement(m_db, query);
        rc = statement.prepared();
        if (statement)
            bind(statement.get());
        // Leaves rc at SQLITE_DONE after the last row, or at the error that ended the reading; a
        // failed preparation keeps its own code.
        while (statement && (rc = sqlite3_step(statement.get())) == SQLITE_ROW)
            rows.push_back(add(statement));
    }
    if (rc == SQLITE_DONE)
        return rows;
    if (IsDamaged(rc)) {
        // Started afresh at the next launch it records.
        close();
        if (mayMoveAside())
            setAside();
        // Rows read before the damage was met are dropped, not returned as if complete.
        return std::vector<Row>();
    }
    // Preparing a query on a table that does not exist gives this general code, so the table list
    // is asked for the reason.
    if (rc == SQLITE_ERROR) {
        // A database made but not given the journal's tables yet holds no launch.
        Statement tables(m_db, "SELECT count(*) FROM sqlite_master WHERE name = 'launch_hours'");
        if (tables && sqlite3_step(tables.get()) == SQLITE_ROW && tables.column(0) == 0)
            return std::vector<Row>();
    }
    return std::nullopt;
}

std::optional<std::vector<JournalHour>> SqliteJournal::launchesByHour()
{
    // The fields are filled by column position, so the query and the initializer must change
    // together; the same holds for the two readers below.
    return readAll<JournalHour>(
        "SELECT local_hour, launches, first_local, last_local"
        " FROM launch_hours ORDER BY local_hour",
        [](const Statement &row) {
            return JournalHour{row.column(0), row.column(1), row.column(2), row.column(3)};
        });
}

std::optional<std::vector<JournalFirstHeard>> SqliteJournal::firstHeard()
{
    return readAll<JournalFirstHeard>(
        "SELECT speaker, entry, utc, utc_offset, companion FROM first_heard",
        [](const Statement &row) {
            return JournalFirstHeard{int(row.column(0)), int(row.column(1)), row.column(2),
                                     std::int32_t(row.column(3)), int(row.column(4))};
        });
}

std::optional<JournalBirthdayGreeting> SqliteJournal::birthdayGreeting(int character, int speaker,
                                                                       std::int64_t utc)
{
    // If several launches match within the same second, the one recorded first is taken.
    const std::optional<std::vector<JournalBirthdayGreeting>> found =
        readAll<JournalBirthdayGreeting>(
            "SELECT companion, entry FROM launches WHERE utc = ?1 AND birthday = ?2"
            " AND speaker = ?3 ORDER BY id LIMIT 1",
            [](const Statement &row) {
                return JournalBirthdayGreeting{int(row.column(0)), int(row.column(1))};
            },
            [&](sqlite3_stmt *s) {
                sqlite3_bind_int64(s, 1, utc);
                sqlite3_bind_int(s, 2, character);
                sqlite3_bind_int(s, 3, speaker);
            });
    if (!found)
        return std::nullopt;
    // A journal that was read but has no match gives a default greeting, which keeps it apart from
    // the nullopt of a failed read.
    return found->empty() ? JournalBirthdayGreeting{} : found->front();
}

bool SqliteJournal::clear()
{
    beginOperation();
    if (!open(Need::Write))
        return false;
    // The cleared launches are overwritten on disk, not only unlinked from the table.
    exec("PRAGMA secure_delete=ON");
    if (execWaiting("BEGIN IMMEDIATE") != SQLITE_OK)
        return false;
    // The trigger acts on inserts only, so each table is emptied by name. COMMIT is reached only
    // if all three deletions succeed; otherwise the rollback restores the rows.
    if (exec("DELETE FROM launches; DELETE FROM launch_hours; DELETE FROM first_heard; COMMIT") !=
        SQLITE_OK) {
        exec("ROLLBACK");
        return false;
    }
    // The file shrinks when no other process reads it now; the launches are gone either way.
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // VACUUM cannot run inside a transaction, so it comes after COMMIT, and its result does not
    // change the answer.
    exec("VACUUM");
    return true;
}
