#pragma once
// The ends of a greeting that do not come from its window: the signals with which a session ends
// its processes (SIGTERM at logout and shutdown, SIGHUP when its terminal goes, SIGINT from a
// terminal), and an exit() called under the program, as the toolkit's X11 connection calls
// exit(1) when the display server goes away.

#include <functional>

class QObject;

// Catches SIGTERM, SIGHUP and SIGINT from now on, for the rest of the process, but those the
// starter made the process ignore; called before the toolkit starts. A caught signal waits until
// EndOnSignal hands it to the event loop.
void CatchSessionEndSignals();

// Calls end on the event loop for each caught signal, one caught before this call included, as
// long as context lives.
void EndOnSignal(QObject &context, std::function<void()> end);

// While it lives, an exit() called by anyone first runs end (which must finish in bounded time)
// and then ends the process with exit code 0. One at a time.
class ExitGuard {
  public:
    explicit ExitGuard(std::function<void()> end);
    ~ExitGuard();
    ExitGuard(const ExitGuard &) = delete;
    ExitGuard &operator=(const ExitGuard &) = delete;

  private:
    static void atExit();

    std::function<void()> m_end;
};
