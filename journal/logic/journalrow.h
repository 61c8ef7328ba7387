#pragma once
// The journal row of one greeting, written on a thread of its own so that neither the greeting
// nor the end of the process waits for the journal: begun as soon as the launch is counted and
// the greeting no longer needs the machine (its first frame is on the screen, or it waits for
// its delay), given its voice mark when the greeting ends, and given up when the journal has not
// taken it by the deadline the end sets.

#include "platform/launchjournal.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class JournalRowWriter {
  public:
    // journal must outlive the writer; it is used from the writer's thread only, but for giveUp.
    explicit JournalRowWriter(LaunchJournal &journal);
    // Ends as finish does with a deadline already past.
    ~JournalRowWriter();
    JournalRowWriter(const JournalRowWriter &) = delete;
    JournalRowWriter &operator=(const JournalRowWriter &) = delete;

    // Starts writing the row of launch (its voice field is ignored). Only the first call counts.
    void begin(const JournalLaunch &launch);
    bool begun() const { return m_thread.joinable(); }
    // The greeting has ended; voicePlayed: a voice of it played to its end. Waits until deadline
    // for the row and its mark, then gives the journal up and returns once the thread has
    // stopped. True when the row is stored (its mark may still have been lost).
    bool finish(bool voicePlayed, std::chrono::steady_clock::time_point deadline);

  private:
    void write(JournalLaunch launch);

    LaunchJournal &m_journal;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false; // finish has been called
    bool m_voicePlayed = false;
    bool m_done = false; // the thread's work is over
    bool m_stored = false;
};
