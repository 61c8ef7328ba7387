// The launch journal: its SQLite store and what the history view and the album read from it.

#include "content/tables.h"
#include "journal/logic/album.h"
#include "journal/logic/journalrow.h"
#include "journal/logic/journalstats.h"
#include "platform/qt/sqlitejournal.h"
#include "support/fakeclock.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kTokyo = 9 * 3600;
// A fixed offset without summer time: the June launch of the album test uses -5 hours too.
constexpr int kNewYork = -5 * 3600;

// A launch at a local date and time in the zone utcOffset seconds east of UTC.
JournalLaunch LaunchAt(int year, int month, int day, int hour, int min, int utcOffset,
                       int right = 0, int entry = 0)
{
    // The clock serves just to turn local time into UTC, so its own time, 0, does not matter.
    const FakeClock zone(0, utcOffset);
    JournalLaunch l;
    l.utc = zone.at(year, month, day, hour, min);
    l.utcOffset = utcOffset;
    l.right = right;
    // The companion is the next character, wrapping to 0 after the last. The album test counts on
    // this: speaker 3 has companion 4 and speaker 2 has 3.
    l.left = (right + 1) % kCharacterCount;
    l.entry = entry;
    return l;
}

std::int64_t Day(int year, int month, int d)
{
    return DayOfDate({year, month, d});
}

class JournalTest : public ::testing::Test {
  protected:
    // Declared before the journal, so it is destroyed after it and the folder outlives the open
    // database.
    TempDir dir;
    SqliteJournal journal{dir.file(kJournalFileName)};

    // value() throws when the journal could not be read, so a failed read ends the test instead of
    // passing as an empty journal.
    JournalSummary summaryOn(std::int64_t today)
    {
        return SummarizeJournal(journal.launchesByHour().value(), today);
    }
};

} // namespace

TEST(JournalDates, DayNumbersAndWeekdays)
{
    struct Case {
        CivilDate date;
        std::int64_t day;
        int weekday;
    };
    // Day 0 is 1 January 1970, a Thursday, and weekdays count from Sunday as 0. The day before is
    // -1 and must give 3, which a plain remainder of a negative number would not. 2000 has a 29
    // February and 2100 has none, so the dates around them check both century rules.
    const Case cases[] = {
        {{1970, 1, 1}, 0, 4},       {{1969, 12, 31}, -1, 3},   {{2000, 2, 29}, 11016, 2},
        {{2026, 12, 16}, 20803, 3}, {{2038, 1, 19}, 24855, 2}, {{2100, 3, 1}, 47541, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DayOfDate(c.date), c.day) << c.date.year << "-" << c.date.month;
        const CivilDate back = DateOfDay(c.day);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
        EXPECT_EQ(WeekdayOfDay(c.day), c.weekday);
    }
    // One second before 1970 is the last second of day -1. Division that cuts toward zero would
    // give day 0 and second -1.
    EXPECT_EQ(LocalDay(-1), -1);
    EXPECT_EQ(SecondOfDay(-1), 86399);
}

TEST(JournalDates, UtcOffsetFromTheClocksLocalTime)
{
    // The negative offset checks the sign, and 5 hours 30 minutes, 19800 seconds, that nothing is
    // rounded to whole hours.
    for (int offset : {kTokyo, kNewYork, 0, 5 * 3600 + 1800}) {
        const FakeClock clock(1781000000, offset);
        LocalTime local;
        ASSERT_TRUE(clock.toLocal(clock.now(), local));
        EXPECT_EQ(UtcOffsetOf(clock.now(), local), offset);
    }
}

TEST_F(JournalTest, LaunchesFallOnTheLocalDateTheUserSaw)
{
    // Tokyo 23:30 and New York 18:30 of 1 March are both on 1 March, though 14:30 and 23:30 UTC;
    // 05:00 on 2 March in Tokyo is still 1 March in UTC.
    ASSERT_TRUE(journal.record(LaunchAt(2026, 3, 1, 23, 30, kTokyo)));
    ASSERT_TRUE(journal.record(LaunchAt(2026, 3, 1, 18, 30, kNewYork)));
    ASSERT_TRUE(journal.record(LaunchAt(2026, 3, 2, 5, 0, kTokyo)));
    const JournalSummary s = summaryOn(Day(2026, 3, 2));
    EXPECT_EQ(s.launches, 3);
    // Days are formed from each launch's own offset. Grouped by UTC the three would all fall on 1
    // March.
    const std::map<std::int64_t, std::int64_t> expected = {{Day(2026, 3, 1), 2},
                                                           {Day(2026, 3, 2), 1}};
    EXPECT_EQ(s.perDay, expected);
    EXPECT_EQ(s.byHour[23], 1);
    EXPECT_EQ(s.byHour[18], 1);
    EXPECT_EQ(s.byHour[5], 1);
    EXPECT_EQ(s.byWeekday[0], 2); // 1 March 2026 is a Sunday
    EXPECT_EQ(s.byWeekday[1], 1);
    // Earliest and latest compare the time of day and not the moment. In UTC the New York launch
    // is the last of the three at 23:30, yet the latest time is Tokyo's 23:30, or 84600 seconds,
    // and the earliest 5:00 on the following day.
    EXPECT_EQ(s.earliestSecond, 5 * 3600);
    EXPECT_EQ(s.latestSecond, 23 * 3600 + 30 * 60);
}

TEST_F(JournalTest, ClockSetBackStillCountsEachLaunchOnItsDay)
{
    ASSERT_TRUE(journal.record(LaunchAt(2026, 5, 10, 9, 0, kTokyo)));
    ASSERT_TRUE(journal.record(LaunchAt(2026, 5, 8, 9, 0, kTokyo))); // clock set back two days
    ASSERT_TRUE(journal.record(LaunchAt(2026, 5, 9, 9, 0, kTokyo)));
    ASSERT_TRUE(journal.record(LaunchAt(2026, 5, 8, 21, 0, kTokyo)));
    // The rows were written in the order 10, 8, 9, 8 May. Runs are found from the dates, so the
    // three days still join into one run, and the two launches on the 8th count as one day of it.
    const JournalSummary s = summaryOn(Day(2026, 5, 10));
    const std::map<std::int64_t, std::int64_t> expected = {
        {Day(2026, 5, 8), 2}, {Day(2026, 5, 9), 1}, {Day(2026, 5, 10), 1}};
    EXPECT_EQ(s.perDay, expected);
    EXPECT_EQ(s.longestRun, 3);
    EXPECT_EQ(s.currentRun, 3);
}

TEST(JournalRuns, AcrossMonthAndYearEnds)
{
    // The first member numbers local hours since 1 January 1970, day times 24 plus the hour, so
    // these are all launches at 8 o'clock.
    auto hourOf = [](int y, int m, int d) { return JournalHour{Day(y, m, d) * 24 + 8, 1, 0, 0}; };
    const std::vector<JournalHour> hours = {
        hourOf(2025, 1, 30),  hourOf(2025, 1, 31),  hourOf(2025, 2, 1),                     // 3
        hourOf(2025, 12, 30), hourOf(2025, 12, 31), hourOf(2026, 1, 1), hourOf(2026, 1, 2), // 4
    };
    struct Case {
        std::int64_t today;
        int current;
    };
    // A run is still current on the day after its last launch, since today's may be yet to come: 4
    // on 3 January, 0 on the 4th. Days after today are left out, so seen from 1 January the run is
    // 30 December to 1 January, 3 days.
    const Case cases[] = {{Day(2026, 1, 2), 4}, {Day(2026, 1, 3), 4}, {Day(2026, 1, 4), 0},
                          {Day(2026, 1, 1), 3}, {Day(2025, 2, 1), 3}, {Day(2025, 2, 2), 3}};
    for (const Case &c : cases) {
        const JournalSummary s = SummarizeJournal(hours, c.today);
        // The longest run does not depend on today, so it is 4 in each case, even where some of
        // its days lie ahead.
        EXPECT_EQ(s.longestRun, 4);
        EXPECT_EQ(s.longestRunEnd, Day(2026, 1, 2));
        EXPECT_EQ(s.currentRun, c.current)
            << DateOfDay(c.today).month << "/" << DateOfDay(c.today).day;
    }
    EXPECT_EQ(SummarizeJournal({}, 0).longestRun, 0);
    // -1 stands for no launch, because 0 is a real time, midnight.
    EXPECT_EQ(SummarizeJournal({}, 0).earliestSecond, -1);
}

TEST_F(JournalTest, AlbumCountsEachGreetingOnceFromItsFirstHearing)
{
    // The same greeting twice: the earlier one counts, even when it was recorded later.
    ASSERT_TRUE(journal.record(LaunchAt(2026, 6, 2, 7, 0, kTokyo, 0, 0)));
    // 7:00 at -5 hours is 12:00 UTC on 1 June, while the row already stored, 7:00 in Tokyo on 2
    // June, is 22:00 UTC on 1 June. So this launch is the earlier one by UTC as well as by local
    // date.
    JournalLaunch earlier = LaunchAt(2026, 6, 1, 7, 0, kNewYork, 0, 0);
    // Differs from the companion 1 of the other row, so the album item shows which of the two
    // launches it was built from.
    earlier.left = 5;
    ASSERT_TRUE(journal.record(earlier));
    ASSERT_TRUE(journal.record(LaunchAt(2026, 6, 3, 12, 0, kTokyo, 3, 2)));
    // One launch that counts twice: speaker 2 says greeting 1 and also gives the birthday notice
    // for character 8.
    JournalLaunch birthday = LaunchAt(2026, 6, 14, 7, 0, kTokyo, 2, 1);
    birthday.birthday = 8;
    ASSERT_TRUE(journal.record(birthday));
    // The fallback line, shown when nothing else can be said, is not part of the album.
    ASSERT_TRUE(journal.record(LaunchAt(2026, 6, 4, 3, 0, kTokyo, 4, int(MessageTables[4].count))));

    // The launch just recorded has the table's count as its entry, one past the last index, so it
    // has no item to fill.
    const Album album = BuildAlbum(journal.firstHeard().value());
    int entries = 0;
    for (const MessageTable &t : MessageTables)
        entries += int(t.count);
    // Pinned so that a lost or added greeting is noticed. The total of 215 in the album form's
    // test follows from it.
    EXPECT_EQ(entries, 205);
    EXPECT_EQ(album.total, entries + kCharacterCount); // every greeting and every birthday
    EXPECT_EQ(album.heard, 4);                         // 0/0, 3/2, 2/1 and the birthday of 8
    EXPECT_EQ(album.pages[0].heard, 1);
    const AlbumItem &first = album.pages[0].items[0];
    EXPECT_TRUE(first.heard);
    EXPECT_EQ(first.firstHeard.day, 1);
    EXPECT_EQ(first.companion, 5);
    // The fallback line was the one thing character 4 said, and it leaves the page at nothing
    // heard.
    EXPECT_EQ(album.pages[4].heard, 0);
    // The birthday is the last item on the page of the character it belongs to, not on the
    // speaker's. Its entry is a marker and no index into the table.
    const AlbumItem &marin = album.pages[8].items.back();
    EXPECT_EQ(marin.entry, kFirstHeardBirthday);
    EXPECT_TRUE(marin.heard);
    // For a birthday the companion is the one who gave the notice, here speaker 2.
    EXPECT_EQ(marin.companion, 2);
    // The album replays the whole launch of a birthday notice: the speaker and the time from the
    // summary, the companion and the greeting beside the notice asked of the journal when shown.
    EXPECT_EQ(marin.shown.right, 2);
    EXPECT_EQ(marin.shown.left, -1);
    EXPECT_EQ(marin.shown.birthday, 8);
    EXPECT_EQ(marin.shown.utc, birthday.utc);
    // The launch is found by birthday, speaker and exact UTC second. It returns what the summary
    // left out: companion 3 and greeting 1.
    const std::optional<JournalBirthdayGreeting> beside =
        journal.birthdayGreeting(8, marin.shown.right, marin.shown.utc);
    ASSERT_TRUE(beside.has_value());
    EXPECT_EQ(beside->left, 3);
    EXPECT_EQ(beside->entry, 1);
    // One second off, no row matches. The result still has a value, with both members -1, which
    // keeps "no such launch" apart from an empty optional.
    const std::optional<JournalBirthdayGreeting> gone =
        journal.birthdayGreeting(8, marin.shown.right, marin.shown.utc + 1);
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->left, -1);
    EXPECT_EQ(gone->entry, -1);
    const AlbumItem &greeting = album.pages[3].items[2];
    EXPECT_EQ(greeting.shown.right, 3);
    EXPECT_EQ(greeting.shown.left, 4);
    EXPECT_EQ(greeting.shown.entry, 2);
    EXPECT_EQ(greeting.shown.birthday, -1);
}

TEST(JournalAlbum, HintsTellWhenNotWhat)
{
    for (int c = 0; c < kCharacterCount; ++c) {
        const MessageTable &t = MessageTables[c];
        for (std::size_t i = 0; i < t.count; ++i) {
            const std::string hint = EntryHint(t[i]);
            EXPECT_FALSE(hint.empty());
            // The hint must not give away the greeting's first line. An empty line would be found
            // at position 0, so this also requires each entry to have one.
            EXPECT_EQ(hint.find(std::string(t[i].line1)), std::string::npos);
        }
    }
    // The entries below are made by hand, one for each shape a hint can take. This one joins a
    // season with a part of the day, where tbEvening reads as 18 to 21.
    TMessageEntry summerEvening{mkSeason, 0, tbEvening, {0, 0, 0}, "", "", "", ""};
    EXPECT_EQ(EntryHint(summerEvening), "8月の毎日、18時〜21時台");
    TMessageEntry morning{mkHours, 6, 8, {0, 0, 0}, "", "", "", ""};
    EXPECT_EQ(EntryHint(morning), "朝の6時〜8時台");
    // The same hour at both ends is written once, without a range.
    TMessageEntry late{mkHours, 21, 21, {0, 0, 0}, "", "", "", ""};
    EXPECT_EQ(EntryHint(late), "夜の21時台");
    // The end lies before the start, so the range runs over midnight and the text marks 0 o'clock
    // as the next day's.
    TMessageEntry midnight{mkHours, 23, 0, {0, 0, 0}, "", "", "", ""};
    EXPECT_EQ(EntryHint(midnight), "23時〜翌0時台");
    // A date is month times 100 plus day: 1224 gives month 12 and day 24.
    TMessageEntry date{mkDate, 1224, tbEvening, {0, 0, 0}, "", "", "", ""};
    EXPECT_EQ(EntryHint(date), "12月24日、18時〜21時台");
    // This season is three separate days, each with hours of its own, so the hint spells them out
    // one after another.
    TMessageEntry festival{mkSeason, 1, 0, {0, 0, 0}, "", "", "", ""};
    EXPECT_EQ(EntryHint(festival), "8月15日18時〜21時台、大みそか22時〜23時台、元日9時〜11時台");
    EXPECT_EQ(BirthdayHint(8), "6月14日、まりんの誕生日");
}

TEST_F(JournalTest, ClearEmptiesTheJournalOnly)
{
    ASSERT_TRUE(journal.record(LaunchAt(2026, 1, 1, 10, 0, kTokyo)));
    // A file of other data in the same folder, which must come through the clear byte for byte.
    dir.write("RUNTALLY", std::string(64, '\1'));
    ASSERT_TRUE(journal.clear());
    EXPECT_TRUE(journal.launchesByHour()->empty());
    EXPECT_TRUE(journal.firstHeard()->empty());
    EXPECT_EQ(dir.read("RUNTALLY"), std::string(64, '\1'));
    // The journal object stays usable after a clear and takes new rows.
    EXPECT_TRUE(journal.record(LaunchAt(2026, 1, 2, 10, 0, kTokyo)));
    EXPECT_EQ(journal.launchesByHour()->size(), 1u);
}

TEST(JournalStore, DamagedDatabaseIsSetAsideAndStartedAfresh)
{
    TempDir dir;
    // Two pages' worth of bytes without the header of an SQLite file, so it cannot be opened as a
    // database.
    const std::string garbage(8192, 'x');
    dir.write(kJournalFileName, garbage);
    SqliteJournal journal(dir.file(kJournalFileName));
    // The first record already succeeds: the bad file is moved away and a new journal made within
    // the same call.
    EXPECT_TRUE(journal.record(LaunchAt(2026, 1, 1, 10, 0, kTokyo)));
    EXPECT_EQ(journal.launchesByHour()->size(), 1u);
    int asides = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // rfind from position 0 tests for a prefix, since what follows ".damaged-" is not fixed.
        if (name.rfind(std::string(kJournalFileName) + ".damaged-", 0) == 0) {
            ++asides;
            // The old content is kept whole under its new name, so nothing is lost by starting
            // afresh.
            EXPECT_EQ(dir.read(name), garbage);
        }
    }
    EXPECT_EQ(asides, 1);
}

TEST(JournalStore, NoRegularFileMeansNoJournalAndNoWait)
{
    // SQLite opens the side files on its own: a named pipe among them blocked it for good.
    for (const char *side : {"", "-journal", "-wal", "-shm"}) {
        // With an empty suffix the pipe stands in the place of the journal itself. For the others
        // a good journal is made first, so that the pipe beside it is the one obstacle.
        TempDir dir;
        const std::string path = dir.file(kJournalFileName);
        if (*side)
            ASSERT_TRUE(SqliteJournal(path).record(LaunchAt(2026, 1, 1, 9, 0, kTokyo)));
        const std::string fifo = path + side;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Run on a thread of its own, so a call that blocks shows up as a timeout below. The ||
        // goes on to the next operation after a failure, so false means that record, read and
        // clear all failed.
        auto attempt = std::async(std::launch::async, [&] {
            SqliteJournal journal(path);
            return journal.record(LaunchAt(2026, 1, 1, 10, 0, kTokyo)) ||
                   journal.launchesByHour().has_value() || journal.clear();
        });
        ASSERT_EQ(attempt.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "the journal blocked on a named pipe as " << (*side ? side : "the file");
        EXPECT_FALSE(attempt.get()) << side;
        // lstat looks at the name itself without opening it: the pipe must still be there, neither
        // replaced nor moved aside.
        struct stat st;
        ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
    TempDir dir;
    // A folder that does not exist is not made; the record just fails.
    SqliteJournal missingFolder(dir.file("no/such/folder/journal"));
    EXPECT_FALSE(missingFolder.record(LaunchAt(2026, 1, 1, 10, 0, kTokyo)));
}

namespace {

// Runs sql on a connection of its own (as another program would), which it returns open.
sqlite3 *OtherProgram(const std::string &path, const char *sql)
{
    sqlite3 *db = nullptr;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The caller has to close the connection, and a transaction begun
    // in sql stays open until it does or ends it.
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    return db;
}

std::vector<std::string> NamesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Directory order is not specified, so the names are sorted to make two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(JournalStore, AnotherProgramsDatabaseIsLeftExactlyAsItIs)
{
    TempDir dir;
    TempDir elsewhere;
    const std::string other = elsewhere.file("places.sqlite");
    // Closed at once, so the content is fully in the file before its bytes are read for the later
    // comparison. A table and a user_version of its own mark the database as somebody else's.
    sqlite3_close(OtherProgram(other, "CREATE TABLE notes (text TEXT); INSERT INTO notes "
                                      "VALUES ('keep me'); PRAGMA user_version = 7"));
    const std::string empty = elsewhere.file("empty.txt");
    elsewhere.write("empty.txt", "");
    const std::string bytes = elsewhere.read("places.sqlite");
    const std::vector<std::string> before = NamesIn(elsewhere.path());

    struct Case {
        const char *name;
        std::string path; // where the journal is looked for
    };
    std::filesystem::copy_file(other, dir.file("copied.sqlite3"));
    std::filesystem::create_symlink(other, dir.file("linked.sqlite3"));
    std::filesystem::create_symlink(dir.file("linked.sqlite3"), dir.file("twice.sqlite3"));
    std::filesystem::create_symlink(empty, dir.file("to-empty.sqlite3"));
    // SQLite creates a missing file when it opens one for writing, here through the link. The
    // listing at the end shows that no file "none" appeared.
    std::filesystem::create_symlink(elsewhere.file("none"), dir.file("dangling.sqlite3"));
    const Case cases[] = {{"a copy", dir.file("copied.sqlite3")},
                          {"a link", dir.file("linked.sqlite3")},
                          {"two links", dir.file("twice.sqlite3")},
                          {"a link to an empty file", dir.file("to-empty.sqlite3")},
                          {"a link to nothing", dir.file("dangling.sqlite3")}};
    for (const Case &c : cases) {
        SqliteJournal journal(c.path);
        EXPECT_FALSE(journal.record(LaunchAt(2026, 1, 1, 10, 0, kTokyo))) << c.name;
        EXPECT_FALSE(journal.launchesByHour().has_value()) << c.name;
        EXPECT_FALSE(journal.clear()) << c.name;
    }
    EXPECT_EQ(elsewhere.read("places.sqlite"), bytes);
    EXPECT_EQ(elsewhere.read("empty.txt"), "");
    // Opening alone can leave journal or WAL files next to a database, so the folder's listing is
    // compared as well as the bytes.
    EXPECT_EQ(NamesIn(elsewhere.path()), before) << "side files were made beside it";
    EXPECT_EQ(dir.read("copied.sqlite3"), bytes);

    // A link of ours to a journal of ours is followed: the row lands in the journal it leads to.
    const std::string ours = elsewhere.file(kJournalFileName);
    ASSERT_TRUE(SqliteJournal(ours).record(LaunchAt(2026, 1, 1, 9, 0, kTokyo)));
    std::filesystem::create_symlink(ours, dir.file(kJournalFileName));
    EXPECT_TRUE(
        SqliteJournal(dir.file(kJournalFileName)).record(LaunchAt(2026, 1, 2, 9, 0, kTokyo)));
    // Launches at 9:00 on two days fall into two different hours, so a size of 2 means that both
    // rows are in the one journal.
    EXPECT_EQ(SqliteJournal(ours).launchesByHour()->size(), 2u);
    // The link must not have been replaced by a file of its own.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(kJournalFileName)));
}

TEST(JournalStore, ReadOnlyJournalIsReadNeverWritten)
{
    TempDir dir;
    const std::string path = dir.file(kJournalFileName);
    ASSERT_TRUE(SqliteJournal(path).record(LaunchAt(2026, 1, 1, 9, 0, kTokyo)));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // Taken before the journal is opened, so that even a changed header or an upgrade on opening
    // would show.
    const std::string bytes = dir.read(kJournalFileName);
    SqliteJournal journal(path);
    EXPECT_FALSE(journal.record(LaunchAt(2026, 1, 2, 9, 0, kTokyo)));
    EXPECT_FALSE(journal.clear());
    // The refused writes must not spoil reading through the same object.
    ASSERT_TRUE(journal.launchesByHour().has_value());
    EXPECT_EQ(journal.launchesByHour()->size(), 1u);
    EXPECT_EQ(dir.read(kJournalFileName), bytes);
}

// Another process holding the journal: each operation gives up after its time (here 300 ms),
// leaves the journal as it was, and the same journal object works once the hold ends.
TEST(JournalStore, HeldJournalFailsInTimeAndIsTriedAgain)
{
    for (const char *mode : {"WAL", "DELETE"}) {
        TempDir dir;
        const std::string path = dir.file(kJournalFileName);
        ASSERT_TRUE(SqliteJournal(path).record(LaunchAt(2026, 1, 1, 9, 0, kTokyo)));
        // WAL mode is stored in the database file, so it still holds after this connection closes,
        // and the journal meets it when it opens.
        sqlite3_close(OtherProgram(path, (std::string("PRAGMA journal_mode=") + mode).c_str()));
        // The lock lasts as long as this transaction. Its row is not committed and vanishes with
        // the ROLLBACK, so the journal must again hold exactly one launch.
        sqlite3 *holder = OtherProgram(
            path, "BEGIN EXCLUSIVE; INSERT INTO launches VALUES (NULL, 0, 0, 0, 0, 1, 0, -1, 0)");
        SqliteJournal journal(path, 300);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(journal.clear()) << mode;
        // In WAL mode readers go on while another connection writes, so a read may succeed there.
        // With a rollback journal the exclusive lock keeps readers out too, and the read must
        // report failure.
        if (std::string(mode) == "DELETE")
            EXPECT_FALSE(journal.launchesByHour().has_value()) << "read as empty";
        // At most two operations of about 300 ms each, so 2 seconds leaves room for a slow machine
        // but not for a wait without limit.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << mode;
        EXPECT_EQ(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(holder);
        ASSERT_TRUE(journal.launchesByHour().has_value()) << mode;
        EXPECT_EQ(journal.launchesByHour()->size(), 1u) << "the failed erase changed it";
        // The same object that failed during the hold now succeeds, so a timeout must not leave it
        // in a failed state.
        EXPECT_TRUE(journal.clear()) << mode;
        EXPECT_TRUE(journal.launchesByHour()->empty());
    }
}

namespace {

// A journal whose record waits for another process's hold until it is given up.
class HeldJournal : public LaunchJournal {
  public:
    // Atomic because record waits on one thread while giveUp sets the flag from another.
    std::atomic<bool> givenUp{false};
    std::atomic<int> records{0};
    bool record(const JournalLaunch &) override
    {
        ++records;
        // Leaves the loop on giveUp alone: if the row writer did not call it at the deadline, the
        // wait would never end.
        while (!givenUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    }
    bool markVoicePlayed() override { return false; }
    std::optional<std::vector<JournalHour>> launchesByHour() override { return std::nullopt; }
    std::optional<std::vector<JournalFirstHeard>> firstHeard() override { return std::nullopt; }
    std::optional<JournalBirthdayGreeting> birthdayGreeting(int, int, std::int64_t) override
    {
        return std::nullopt;
    }
    bool clear() override { return false; }
    void giveUp() override { givenUp = true; }
};

} // namespace

TEST(JournalRow, WrittenAtOnceMarkedAtTheEndAndGivenUpAtTheDeadline)
{
    TempDir dir;
    SqliteJournal journal(dir.file(kJournalFileName));
    {
        JournalRowWriter row(journal);
        JournalLaunch launch = LaunchAt(2026, 1, 1, 9, 0, kTokyo);
        launch.voice = true; // known only at the end
        row.begin(launch);
        // A second begin on the same writer is ignored; the count of 1 below shows that no second
        // row was written.
        row.begin(LaunchAt(2026, 1, 1, 10, 0, kTokyo));
        // Returns true once the row is written and marked, well before the deadline of 10 seconds.
        EXPECT_TRUE(row.finish(true, std::chrono::steady_clock::now() + std::chrono::seconds(10)));
    }
    // The row is read through plain SQLite, since the journal's interface does not give the voice
    // mark back. SELECT 1 just satisfies the helper.
    sqlite3 *db = OtherProgram(dir.file(kJournalFileName), "SELECT 1");
    sqlite3_stmt *q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*), sum(voice) FROM launches", -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // One row, and its voice mark is set, which finish(true) asked for.
    EXPECT_EQ(sqlite3_column_int(q, 0), 1);
    EXPECT_EQ(sqlite3_column_int(q, 1), 1);
    sqlite3_finalize(q);
    sqlite3_close(db);

    HeldJournal held;
    // Declared after the journal it refers to, so it is destroyed first.
    JournalRowWriter row(held);
    row.begin(JournalLaunch());
    const auto started = std::chrono::steady_clock::now();
    // The record is still waiting at 200 ms, so finish gives it up and returns false. The checks
    // below hold it to both sides: not before the deadline, and not long after.
    EXPECT_FALSE(row.finish(false, started + std::chrono::milliseconds(200)));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_TRUE(held.givenUp);
    EXPECT_EQ(held.records, 1);
}

TEST(JournalStore, ManyProcessesAtOnceEachKeepTheirRows)
{
    TempDir dir;
    const std::string path = dir.file(kJournalFileName);
    constexpr int kProcesses = 20;
    constexpr int kRowsEach = 5;
    // The children wait at a closed pipe so that they all open the new database at once.
    int start[2];
    // Nothing is ever written to the pipe: its closing is the signal to start.
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // The parent opens its own journal after the children are done, because an SQLite
        // connection must not be carried across a fork.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A read sees the end of the pipe when no write end is left open, so each child has to
            // close its own copy or it would wait for itself.
            close(start[1]);
            char byte;
            // Returns 0 at the end of the pipe. A signal may break the wait early with EINTR, and
            // then it is resumed.
            while (read(start[0], &byte, 1) < 0 && errno == EINTR) {
            }
            // Up to 20 seconds, since twenty processes take turns at one database and a short wait
            // would fail rows that merely had to queue.
            SqliteJournal journal(path, 20000);
            // One failed row makes the result false, but the call stands left of the &&, so the
            // later rows are still tried.
            bool ok = true;
            for (int r = 0; r < kRowsEach; ++r)
                ok = journal.record(LaunchAt(2026, 2, 1 + r, 8, p, kTokyo, p % 10)) && ok;
            // _exit skips destructors and exit handlers. A normal return would let the child
            // delete the shared temporary folder and go on to run the remaining tests.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(start[0]);
    // Closes the parent's write end, and with it the start signal goes out to the children.
    close(start[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SqliteJournal journal(path);
    // Twenty processes with five rows each make 100. The day passed in, 0, affects the current run
    // and not the count of launches.
    EXPECT_EQ(SummarizeJournal(journal.launchesByHour().value(), 0).launches,
              kProcesses * kRowsEach);
}
