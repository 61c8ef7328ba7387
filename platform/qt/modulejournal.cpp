/*
 * Forwards each journal operation to an object that journal() obtains from a module on first use.
 * When there is none, operations report false or nullopt.
 */
#include "platform/qt/modulejournal.h"

#include "platform/qt/journalmodule.h"
#include "platform/qt/programmodule.h"

#include <utility>

ModuleJournal::ModuleJournal(std::string path, int busyTimeoutMs)
    : m_path(std::move(path)), m_busyTimeoutMs(busyTimeoutMs)
{
}

ModuleJournal::~ModuleJournal() = default;

LaunchJournal *ModuleJournal::journal()
{
    const std::lock_guard<std::mutex> lock(m_made);
    if (!m_tried) {
        // Set before the attempt, so a failed load is not repeated.
        m_tried = true;
        const auto open =
            ProgramModuleEntry<JournalModuleEntry>(kJournalModule, kJournalModuleEntry);
        if (open)
            m_journal.reset(open(m_path.c_str(), m_busyTimeoutMs));
        // Passes on a giveUp() that came before the journal existed.
        if (m_journal && m_givenUp)
            m_journal->giveUp();
    }
    return m_journal.get();
}

void ModuleJournal::giveUp()
{
    // Waits while journal() is loading, but never starts a load itself.
    const std::lock_guard<std::mutex> lock(m_made);
    m_givenUp = true;
    if (m_journal)
        m_journal->giveUp();
}

bool ModuleJournal::record(const JournalLaunch &launch)
{
    // The lock is already released when record() runs, so giveUp() can reach the journal in the
    // middle of an operation. The pointer stays valid because m_journal is set only once.
    LaunchJournal *j = journal();
    return j && j->record(launch);
}

bool ModuleJournal::markVoicePlayed()
{
    LaunchJournal *j = journal();
    return j && j->markVoicePlayed();
}

std::optional<std::vector<JournalHour>> ModuleJournal::launchesByHour()
{
    LaunchJournal *j = journal();
    return j ? j->launchesByHour() : std::nullopt;
}

std::optional<std::vector<JournalFirstHeard>> ModuleJournal::firstHeard()
{
    LaunchJournal *j = journal();
    return j ? j->firstHeard() : std::nullopt;
}

std::optional<JournalBirthdayGreeting> ModuleJournal::birthdayGreeting(int character, int speaker,
                                                                       std::int64_t utc)
{
    LaunchJournal *j = journal();
    return j ? j->birthdayGreeting(character, speaker, utc) : std::nullopt;
}

bool ModuleJournal::clear()
{
    LaunchJournal *j = journal();
    return j && j->clear();
}
