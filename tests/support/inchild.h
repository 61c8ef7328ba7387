#pragma once
// Runs a check in a child process, so that a call that blocks fails the test instead of hanging
// it, and so that a test run as root can act as an ordinary user.

#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

enum class ChildOutcome { Passed, Failed, TimedOut };

inline const char *ToString(ChildOutcome o)
{
    switch (o) {
    case ChildOutcome::Passed:
        return "passed";
    case ChildOutcome::Failed:
        return "failed";
    case ChildOutcome::TimedOut:
        return "timed out (blocked)";
    }
    return "?";
}

// The user id of "nobody", whom a test run as root becomes to meet permission checks.
constexpr uid_t kNobody = 65534;

// Runs check in a forked child (as user runAs when that is not the current user; needs root),
// killing it after timeoutMs. Passed when check returned true; an exception fails it.
inline ChildOutcome RunInChild(const std::function<bool()> &check, int timeoutMs = 5000,
                               uid_t runAs = geteuid())
{
    const pid_t pid = fork();
    if (pid < 0)
        return ChildOutcome::Failed;
    if (pid == 0) {
        if (runAs != geteuid() &&
            (setgroups(0, nullptr) != 0 || setgid(runAs) != 0 || setuid(runAs) != 0))
            _exit(2);
        bool passed = false;
        try {
            passed = check();
        } catch (...) {
        }
        _exit(passed ? 0 : 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return ChildOutcome::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildOutcome::Passed
                                                         : ChildOutcome::Failed;
}
