/*
 * Runs one function on a thread of its own and lets the caller wait for it until a deadline, then
 * joins or detaches that thread.
 */
#include "app/boundedwork.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

BoundedWork::BoundedWork(std::function<void()> work)
    : m_state(std::make_shared<State>()), m_thread([state = m_state, work = std::move(work)] {
          work();
          const std::lock_guard<std::mutex> lock(state->mutex);
          state->done = true;
          state->changed.notify_all();
      })
{
}

BoundedWork::~BoundedWork()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool BoundedWork::finish(std::chrono::steady_clock::time_point deadline)
{
    if (!m_thread.joinable())
        return m_state->done;
    std::unique_lock<std::mutex> lock(m_state->mutex);
    // The predicate also covers work that ended before this wait began, whose notification nobody
    // was waiting for.
    const bool done = m_state->changed.wait_until(lock, deadline, [this] { return m_state->done; });
    lock.unlock();
    if (done)
        m_thread.join();
    else
        m_thread.detach();
    return done;
}

void EndProcessNow()
{
    // _exit does not flush stdio buffers, so pending output is written first.
    std::fflush(nullptr);
    _exit(0);
}
