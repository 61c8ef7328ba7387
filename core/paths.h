#pragma once
// Path names taken apart and joined as text, with "/" as the separator: nothing on disk is looked
// at, and "." and ".." are names like any other.

#include <string>
#include <string_view>

struct LocalTime;

// The folder that holds path's last name: everything before the "/" (or run of "/") in front of
// that name. "/" for a name right under the root and for "/" itself; "." for a path without "/"
// (a name in the current folder, or ""). A path ending in "/" has the last name "", so its folder
// is the path without that "/".
std::string ParentFolder(std::string_view path);
// The name after path's last "/"; path itself when it holds no "/"; "" when it ends in "/".
std::string LastName(std::string_view path);
// name inside folder, with one "/" between them when folder does not end in one already;
// name alone when folder is "". JoinPath(folder, "") is folder with a trailing "/".
std::string JoinPath(std::string_view folder, std::string_view name);
// path without the "/" at its end, repeated or not; "/" stays "/".
std::string WithoutTrailingSlashes(std::string path);
// Where the n-th copy (n from 1) of a damaged file at path is set aside, made at the local time
// when: path + ".damaged-YYYYMMDD-hhmmss", with "-n" added from the second copy of one second on.
std::string DamagedCopyPath(std::string_view path, const LocalTime &when, int n);
