/*
 * Keeps the launches in a plain vector in the order they were recorded. Each query walks that
 * vector afresh, so a test may fill or edit the rows directly and the next call sees the change.
 * The queries group or filter the rows through ordered maps or a linear search, and return no
 * value while the journal is set unreadable. Recording, marking and clearing do not look at that
 * setting.
 */
#pragma once
// A launch journal held in memory, grouped as the SQLite one groups it; counts its clears. A test
// makes it unreadable (as one held by another process) or refuse to be cleared.

#include "journal/logic/journalstats.h"
#include "platform/launchjournal.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

class MemoryJournal : public LaunchJournal {
  public:
    std::vector<JournalLaunch> rows;
    int clears = 0;
    bool readable = true;
    bool clearable = true;

    bool record(const JournalLaunch &launch) override
    {
        rows.push_back(launch);
        return true;
    }
    bool markVoicePlayed() override
    {
        // The mark goes to the row recorded last; with no row there is nothing to mark and the
        // call reports false.
        if (rows.empty())
            return false;
        rows.back().voice = true;
        return true;
    }
    void giveUp() override {}
    std::optional<std::vector<JournalHour>> launchesByHour() override
    {
        if (!readable)
            return std::nullopt;
        std::map<std::int64_t, JournalHour> hours;
        for (const JournalLaunch &l : rows) {
            const std::int64_t local = l.utc + l.utcOffset;
            // Hours are numbered through all days: second 5400 of local day 2 gives 2 * 24 + 5400
            // / 3600 = 49.
            const std::int64_t hour = LocalDay(local) * 24 + SecondOfDay(local) / 3600;
            JournalHour &h = hours[hour];
            // A count of 0 means the map has just made the entry, so both ends start from a real
            // time and not from 0.
            if (h.launches == 0) {
                h.hour = hour;
                h.firstLocal = h.lastLocal = local;
            }
            ++h.launches;
            h.firstLocal = std::min(h.firstLocal, local);
            h.lastLocal = std::max(h.lastLocal, local);
        }
        std::vector<JournalHour> out;
        // The map is ordered by its key, so the hours come out ascending; an hour without launches
        // has no entry.
        for (const auto &[hour, h] : hours)
            out.push_back(h);
        return out;
    }
    std::optional<std::vector<JournalFirstHeard>> firstHeard() override
    {
        if (!readable)
            return std::nullopt;
        std::map<std::pair<int, int>, JournalFirstHeard> first;
        for (const JournalLaunch &l : rows) {
            // One launch can count twice: for the right-hand character with its entry, and for the
            // birthday character, whose companion is then the right-hand one. A negative character
            // means none.
            for (const auto &[character, entry, companion] :
                 {std::tuple{l.right, l.entry, l.left},
                  std::tuple{l.birthday, kFirstHeardBirthday, l.right}}) {
                if (character < 0)
                    continue;
                auto it = first.find({character, entry});
                // Rows need not be in time order, so the smaller time wins; at equal times the row
                // met first stays.
                if (it == first.end() || l.utc < it->second.utc)
                    first[{character, entry}] = {character, entry, l.utc, l.utcOffset, companion};
            }
        }
        std::vector<JournalFirstHeard> out;
        for (const auto &[key, f] : first)
            out.push_back(f);
        return out;
    }
    std::optional<JournalBirthdayGreeting> birthdayGreeting(int character, int speaker,
                                                            std::int64_t utc) override
    {
        if (!readable)
            return std::nullopt;
        for (const JournalLaunch &l : rows) {
            if (l.utc == utc && l.birthday == character && l.right == speaker)
                return JournalBirthdayGreeting{l.left, l.entry};
        }
        // No match in a readable journal gives a default greeting, which a caller can tell from
        // the missing value of an unreadable one.
        return JournalBirthdayGreeting{};
    }
    bool clear() override
    {
        // Counted before the refusal, so a refused attempt shows in the count too.
        ++clears;
        if (!clearable)
            return false;
        rows.clear();
        return true;
    }
};
