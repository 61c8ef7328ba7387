#pragma once
// The launch journal as the program uses it: the SQLite journal (sqlitejournal.h) lives in the
// journal module (dodivaza_journal, programmodule.h), loaded at the journal's first use, so that
// a greeting does not load the database library before its window is drawn; it records its
// launch only once the window has gone. Where the module cannot be loaded, the journal is
// unusable and behaves as an empty one: nothing is stored and nothing can be cleared.

#include "platform/launchjournal.h"

#include <memory>
#include <string>

class ModuleJournal : public LaunchJournal {
  public:
    // path: the database file, as for SqliteJournal.
    explicit ModuleJournal(std::string path);
    ~ModuleJournal() override;
    ModuleJournal(const ModuleJournal &) = delete;
    ModuleJournal &operator=(const ModuleJournal &) = delete;

    bool record(const JournalLaunch &launch) override;
    std::vector<JournalHour> launchesByHour() override;
    std::vector<JournalFirstHeard> firstHeard() override;
    bool clear() override;

  private:
    // The module's journal, made at the first call; nullptr when the module cannot be loaded.
    LaunchJournal *journal();

    std::string m_path;
    std::unique_ptr<LaunchJournal> m_journal;
    bool m_tried = false;
};
