// A shim loaded with LD_PRELOAD that plays a slow disc, for the benchmarks and the end-to-end
// tests: every open() of a path under the folder DODIVAZA_SLOW_FOLDER (an absolute path without
// a trailing slash) first waits DODIVAZA_SLOW_MS milliseconds (20 when unset), as a drive that
// seeks for each file. Every other open passes straight through.

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using OpenFunction = int (*)(const char *, int, ...);

bool UnderSlowFolder(const char *path)
{
    const char *folder = std::getenv("DODIVAZA_SLOW_FOLDER");
    if (!folder || !*folder || !path)
        return false;
    const std::size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && path[length] == '/';
}

void WaitASeek()
{
    const char *text = std::getenv("DODIVAZA_SLOW_MS");
    const long ms = text ? std::atol(text) : 20;
    timespec left = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
    }
}

int SlowOpen(OpenFunction real, const char *path, int flags, mode_t mode)
{
    if (UnderSlowFolder(path))
        WaitASeek();
    return real(path, flags, mode);
}

// The mode argument, present when the flags create a file.
mode_t ModeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
}

} // namespace

extern "C" int open(const char *path, int flags, ...)
{
    static const auto real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return SlowOpen(real, path, flags, mode);
}

extern "C" int open64(const char *path, int flags, ...)
{
    static const auto real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open64"));
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return SlowOpen(real, path, flags, mode);
}
