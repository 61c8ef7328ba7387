#pragma once
// The per-user base folders of the XDG Base Directory rules:
//   Config  $XDG_CONFIG_HOME, default <home>/.config
//   Data    $XDG_DATA_HOME, default <home>/.local/share
// A variable counts only when it holds an absolute path (the rules ask to ignore relative ones).
// <home> is $HOME when that is absolute, else the home folder of the user's account, else "/":
// a base is always known, so that nothing lands in whatever folder the program was started from.

#include <string>

enum class XdgBase { Config, Data };

// The base folder, without a trailing "/", from the variable's value, HOME's value and the
// account's home folder; nullptr for a value that is not set.
std::string XdgBaseFolder(XdgBase base, const char *variable, const char *home,
                          const char *accountHome);
// The same from this process's environment and the account of its real user.
std::string XdgBaseFolder(XdgBase base);
