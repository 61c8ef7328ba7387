// dodivaza_journalfill <journal file> <launches> <days> <last day YYYY-MM-DD> <UTC offset s> [seed]
//
// Adds <launches> made-up launches to the journal, spread over the <days> days that end with
// <last day>, as a desktop is started: mostly in the morning and the evening, more often on
// workdays, with a few weeks away. Each launch shows a random pair of characters and a greeting
// the speaker could say at that time, or her sleeping line when she has none; a launch on a
// character's birthday shows her birthday notice. The same seed gives the same journal.

#include "content/tables.h"
#include "journal/logic/journalstats.h"
#include "platform/qt/sqlitejournal.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

int BirthdayOn(const CivilDate &date)
{
    for (int c = 0; c < kCharacterCount; ++c)
        if (CharacterProfiles[c].birthMonth == date.month &&
            CharacterProfiles[c].birthDay == date.day)
            return c;
    return -1;
}

JournalLaunch MakeLaunch(std::mt19937 &random, std::int64_t day, int offset)
{
    const int weekday = WeekdayOfDay(day);
    const bool morning = std::uniform_int_distribution<int>(0, 99)(random) < 60;
    const int hour = morning
                         ? std::uniform_int_distribution<int>(weekday % 6 == 0 ? 8 : 6, 10)(random)
                         : std::uniform_int_distribution<int>(17, 23)(random);
    const int second = std::uniform_int_distribution<int>(0, 3599)(random);
    JournalLaunch l;
    l.utcOffset = offset;
    l.utc = day * 86400 + hour * 3600 + second - offset;
    l.right = std::uniform_int_distribution<int>(0, kCharacterCount - 1)(random);
    l.left = (l.right + std::uniform_int_distribution<int>(1, kCharacterCount - 1)(random)) %
             kCharacterCount;
    const CivilDate date = DateOfDay(day);
    const MessageTable &table = MessageTables[l.right];
    std::vector<int> candidates;
    for (std::size_t i = 0; i < table.count; ++i)
        if (IsEligible(table[i], date.month, date.day, hour, weekday))
            candidates.push_back(int(i));
    l.entry =
        candidates.empty() ? int(table.count) : candidates[std::size_t(second) % candidates.size()];
    l.birthday = BirthdayOn(date);
    l.voice = second % 3 != 0;
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s <journal> <launches> <days> <YYYY-MM-DD> <utc offset s> "
                     "[seed]\n",
                     argv[0]);
        return 2;
    }
    const long long launches = std::atoll(argv[2]);
    const long long days = std::atoll(argv[3]);
    CivilDate last;
    long long year = 0;
    if (launches < 0 || days < 1 ||
        std::sscanf(argv[4], "%lld-%d-%d", &year, &last.month, &last.day) != 3) {
        std::fprintf(stderr, "%s: bad arguments\n", argv[0]);
        return 2;
    }
    last.year = year;
    const int offset = std::atoi(argv[5]);
    std::mt19937 random(argc > 6 ? unsigned(std::atoi(argv[6])) : 1u);
    const std::int64_t lastDay = DayOfDate(last);
    const std::int64_t firstDay = lastDay - days + 1;

    // Days the desktop is started at all: most workdays, fewer weekend days, two weeks away.
    std::vector<std::int64_t> used;
    const std::int64_t away = firstDay + days / 3;
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
        const bool weekend = WeekdayOfDay(d) % 6 == 0;
        const bool awayFromHome = d >= away && d < away + 14;
        if (!awayFromHome &&
            std::uniform_int_distribution<int>(0, 99)(random) < (weekend ? 60 : 90))
            used.push_back(d);
    }
    if (used.empty())
        used.push_back(lastDay);
    used.back() = lastDay;

    SqliteJournal journal(argv[1]);
    std::vector<JournalLaunch> batch;
    for (long long i = 0; i < launches; ++i) {
        // Every day used gets one launch first, then the rest land on random days.
        const std::int64_t day =
            i < static_cast<long long>(used.size())
                ? used[std::size_t(i)]
                : used[std::uniform_int_distribution<std::size_t>(0, used.size() - 1)(random)];
        batch.push_back(MakeLaunch(random, day, offset));
        if (batch.size() == 100000 || i + 1 == launches) {
            if (!journal.recordAll(batch)) {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
                return 1;
            }
            batch.clear();
        }
    }
    return 0;
}
