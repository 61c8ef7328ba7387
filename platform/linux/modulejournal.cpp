/*
 * Puts a loadable module behind the launch journal interface. Each operation asks journal() for
 * the real journal and falls back to false or an empty list when there is none.
 */
#include "platform/linux/modulejournal.h"

#include "platform/linux/journalmodule.h"
#include "platform/linux/programmodule.h"

#include <utility>

ModuleJournal::ModuleJournal(std::string path) : m_path(std::move(path)) {}

ModuleJournal::~ModuleJournal() = default;

LaunchJournal *ModuleJournal::journal()
{
    if (!m_tried) {
        m_tried = true;
        // The cast is unchecked: JournalModuleEntry must match the signature the module exports. A
        // null result leaves m_journal empty, and m_tried keeps that outcome for the object's
        // lifetime.
        const auto open = reinterpret_cast<JournalModuleEntry>(
            ResolveInProgramModule(kJournalModule, kJournalModuleEntry));
        if (open)
            m_journal.reset(open(m_path.c_str()));
    }
    return m_journal.get();
}

bool ModuleJournal::record(const JournalLaunch &launch)
{
    LaunchJournal *j = journal();
    return j && j->record(launch);
}

std::vector<JournalHour> ModuleJournal::launchesByHour()
{
    LaunchJournal *j = journal();
    return j ? j->launchesByHour() : std::vector<JournalHour>();
}

std::vector<JournalFirstHeard> ModuleJournal::firstHeard()
{
    LaunchJournal *j = journal();
    return j ? j->firstHeard() : std::vector<JournalFirstHeard>();
}

bool ModuleJournal::clear()
{
    LaunchJournal *j = journal();
    return j && j->clear();
}
