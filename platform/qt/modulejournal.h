#pragma once
// The launch journal as the program uses it: the SQLite journal (sqlitejournal.h) lives in the
// journal module (dodivaza_journal, programmodule.h), loaded at the journal's first use, so that
// a greeting does not load the database library before its window is drawn. Where the module
// cannot be loaded, the journal is unusable: nothing is stored, read or cleared.
// One thread uses the journal; giveUp may come from another.

#include "platform/launchjournal.h"

#include <memory>
#include <mutex>
#include <string>

class ModuleJournal : public LaunchJournal {
  public:
    // path: the database file, as for SqliteJournal; busyTimeoutMs: how long one operation waits
    // for another process's hold on it.
    ModuleJournal(std::string path, int busyTimeoutMs);
    ~ModuleJournal() override;
    ModuleJournal(const ModuleJournal &) = delete;
    ModuleJournal &operator=(const ModuleJournal &) = delete;

    bool record(const JournalLaunch &launch) override;
    bool markVoicePlayed() override;
    std::optional<std::vector<JournalHour>> launchesByHour() override;
    std::optional<std::vector<JournalFirstHeard>> firstHeard() override;
    std::optional<JournalBirthdayGreeting> birthdayGreeting(int character, int speaker,
                                                            std::int64_t utc) override;
    bool clear() override;
    void giveUp() override;

  private:
    // The module's journal, made at the first call; nullptr when the module cannot be loaded.
    LaunchJournal *journal();

    std::string m_path;
    int m_busyTimeoutMs;
    std::mutex m_made; // guards m_journal, m_tried and m_givenUp against giveUp's thread
    std::unique_ptr<LaunchJournal> m_journal;
    bool m_tried = false;
    bool m_givenUp = false;
};
