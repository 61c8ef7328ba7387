#pragma once
// Work the end of the process waits for only until a deadline: it runs on a thread of its own from
// its construction. Work that has not ended by then is left to the process's end, which must then
// come at once (EndProcessNow), as that work may still use what the process would tear down.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class BoundedWork {
  public:
    explicit BoundedWork(std::function<void()> work);
    // Waits for the work however long it takes, unless finish gave it up.
    ~BoundedWork();
    BoundedWork(const BoundedWork &) = delete;
    BoundedWork &operator=(const BoundedWork &) = delete;

    // Waits until deadline for the work. True when it has ended (its thread is gone); false when
    // it is still running, given up: its thread goes on alone.
    bool finish(std::chrono::steady_clock::time_point deadline);

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    std::shared_ptr<State> m_state; // shared with a thread that was given up
    std::thread m_thread;
};

// Ends the process with exit code 0 at once, after flushing its output streams: no exit handler,
// no destructor of a static object runs.
[[noreturn]] void EndProcessNow();
