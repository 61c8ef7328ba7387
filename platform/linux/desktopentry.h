#pragma once
// Desktop entry texts (the freedesktop.org Desktop Entry format of autostart and menu entries).
//
// A value of type string is stored with backslash escapes ("\\", "\s", "\n", "\t", "\r"). The
// Exec value is a string whose unescaped text is a command line: arguments separated by single
// spaces, an argument holding a reserved character (space, tab, newline, " ' \ > < ~ | & ; $ * ?
// # ( ) `) enclosed in double quotes with " ` $ \ escaped by a backslash inside, and a literal
// "%" written "%%" in or out of quotes. The string escapes apply first, so a literal backslash
// inside a quoted argument is four backslashes in the file.
//
// In: a program path and its arguments (UTF-8). Out: the Exec value, the whole autostart entry.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The string-level escape of a value: "\" as "\\", newline, tab and carriage return as "\n",
// "\t", "\r", and a leading space as "\s" (parsers trim leading blanks). Nothing when value
// holds another control character or is not valid UTF-8, which the format cannot carry.
std::optional<std::string> EscapeDesktopString(std::string_view value);

// One argument of a command line: as it is when it holds no reserved character, otherwise in
// double quotes; "%" doubled either way. The empty argument is "".
std::string QuoteExecArgument(std::string_view argument);
// The command line of argv (argv[0] the program), before the string-level escape.
std::string QuoteExecLine(const std::vector<std::string> &argv);

// The command line (before the string-level escape) that starts program with arguments and that
// both the Desktop Entry rules and GLib's launcher accept: QuoteExecLine of program and arguments.
// GLib looks the program up before it undoes "%%", so a program path holding "%" is started
// through /bin/sh instead, which receives the path as an argument and runs it with the arguments.
std::string LaunchExecLine(const std::string &program, const std::vector<std::string> &arguments);

// The file of an autostart entry that starts program with arguments: [Desktop Entry] with
// Type=Application, Name=name, TryExec=program (desktops skip the entry once the program is
// gone), Exec (LaunchExecLine), Path=workingFolder unless that is empty, Icon=icon, lines ending
// in "\n". Nothing when a value cannot be written (see EscapeDesktopString).
std::optional<std::string> AutostartEntry(const std::string &name, const std::string &program,
                                          const std::vector<std::string> &arguments,
                                          const std::string &workingFolder,
                                          const std::string &icon);
