/*
 * Stores one launch row on its own thread. write records the row, sleeps until finish sets
 * m_ended, adds the voice mark if due, and reports through m_done; m_mutex guards these flags.
 */
#include "journal/logic/journalrow.h"

JournalRowWriter::JournalRowWriter(LaunchJournal &journal) : m_journal(journal) {}

JournalRowWriter::~JournalRowWriter()
{
    finish(false, std::chrono::steady_clock::now());
}

void JournalRowWriter::begin(const JournalLaunch &launch)
{
    if (!m_thread.joinable())
        m_thread = std::thread(&JournalRowWriter::write, this, launch);
}

void JournalRowWriter::write(JournalLaunch launch)
{
    launch.voice = false;
    const bool stored = m_journal.record(launch);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ended; });
    const bool mark = stored && m_voicePlayed;
    // The mark is written unlocked, so finish can still wake at its deadline and call giveUp.
    lock.unlock();
    if (mark)
        m_journal.markVoicePlayed();
    lock.lock();
    m_stored = stored;
    m_done = true;
    m_changed.notify_all();
}

bool JournalRowWriter::finish(bool voicePlayed, std::chrono::steady_clock::time_point deadline)
{
    if (!m_thread.joinable())
        return m_stored;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_ended) {
        m_ended = true;
        m_voicePlayed = voicePlayed;
        m_changed.notify_all();
    }
    if (!m_changed.wait_until(lock, deadline, [this] { return m_done; })) {
        lock.unlock();
        m_journal.giveUp();
        lock.lock();
    }
    lock.unlock();
    // The lock must be released before the join, because write needs m_mutex to set m_done.
    m_thread.join();
    return m_stored;
}
