/*
 * Takes slash-separated path names apart and joins them purely as strings, and builds the dated
 * names for copies set aside.
 */
#include "core/paths.h"

#include "platform/clock.h"

#include <cstdio>

std::string ParentFolder(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return ".";
    // Steps back over the whole run of slashes: "a//b" gives "a", while "//b" has nothing before
    // the run and gives "/".
    const std::size_t end = path.find_last_not_of('/', slash);
    return end == std::string_view::npos ? "/" : std::string(path.substr(0, end + 1));
}

std::string LastName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

std::string WithoutTrailingSlashes(std::string path)
{
    // Stopping at one character keeps "/" whole.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string DamagedCopyPath(std::string_view path, const LocalTime &when, int n)
{
    char stamp[64];
    // LocalTime counts years from 1900 and months from 0, so year 124 and month 2 print as 202403.
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", when.year + 1900,
                  when.mon + 1, when.mday, when.hour, when.min, when.sec);
    std::string copy = std::string(path) + stamp;
    if (n > 1)
        copy += "-" + std::to_string(n);
    return copy;
}
