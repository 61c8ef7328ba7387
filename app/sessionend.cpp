/*
 * Carries session-end signals to the event loop through a pipe: the handler writes a byte, and a
 * socket notifier drains the pipe and runs the callback. EndOnSignal does nothing unless
 * CatchSessionEndSignals has made the pipe. Separately, an atexit handler runs the callback of the
 * current ExitGuard.
 */
#include "app/sessionend.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1}; // written by the handler, read on the event loop
ExitGuard *g_exitGuard = nullptr;

void OnSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe holds a signal already: that one ends the greeting too.
    [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void CatchSessionEndSignals()
{
    // O_NONBLOCK keeps the handler from stalling on a full pipe and lets the draining read stop at
    // an empty one.
    if (g_signalPipe[0] >= 0 || pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal the starter chose to ignore (nohup) stays ignored.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

void EndOnSignal(QObject &context, std::function<void()> end)
{
    if (g_signalPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &context);
    QObject::connect(notifier, &QSocketNotifier::activated, &context, [end = std::move(end)] {
        char bytes[16];
        while (read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        end();
    });
}

ExitGuard::ExitGuard(std::function<void()> end) : m_end(std::move(end))
{
    // An atexit handler cannot be withdrawn, so one registration serves each later guard through
    // g_exitGuard.
    static const bool registered = std::atexit(&ExitGuard::atExit) == 0;
    if (registered)
        g_exitGuard = this;
}

ExitGuard::~ExitGuard()
{
    if (g_exitGuard == this)
        g_exitGuard = nullptr;
}

void ExitGuard::atExit()
{
    ExitGuard *guard = g_exitGuard;
    if (!guard)
        return;
    g_exitGuard = nullptr;
    guard->m_end();
    std::fflush(nullptr);
    _exit(0);
}
