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
// Read back: whether an entry is switched off (Hidden).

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

// The text as one sh word: in single quotes, each "'" written '\''.
std::string ShellWord(std::string_view text);

// The command line (before the string-level escape) that starts program with arguments, in
// workingFolder when that is not empty, under every launcher desktops use. They agree only on a
// small common part of the Desktop Entry rules:
//   - systemd's xdg-autostart-generator expands "%" specifiers in the program's own word,
//     cunescapes every word and writes a working folder (Path) without escaping "%";
//   - dex takes a backslash inside double quotes literally and never undoes "%%";
//   - pyxdg's autostart (openbox) runs "exec " + Exec through /bin/sh, so "%%" stays doubled;
//   - GLib (gio launch) looks the program up before it undoes "%%";
//   - xfce4-session (GLib's parser) ignores Path.
// What all of them read alike is a line without "%" and without backslashes: words in double
// quotes that need no escape inside. The line is therefore, in this order of preference:
//   - without a working folder, the program and arguments themselves, when they quote that way
//     (the installed launcher enters the program folder itself);
//   - otherwise /bin/sh -c "<script>", the script entering workingFolder and exec'ing the
//     program, with every path a single-quoted sh word, when that script quotes that way;
//   - otherwise /bin/sh -c "echo <script in base64> | base64 -d | /bin/sh": the base64 alphabet
//     is plain text for every launcher, and any path (a "%", a quote, a backslash) survives.
std::string LaunchExecLine(const std::string &program, const std::vector<std::string> &arguments,
                           const std::string &workingFolder = {});

// The file of an autostart entry that starts program with arguments in workingFolder (empty:
// where the launcher starts it): [Desktop Entry] with Type=Application, Name=name,
// TryExec=program (desktops skip the entry once the program is gone), Exec (LaunchExecLine),
// Path=workingFolder when every launcher reads it alike (not empty, and no "%", quote, "$", "`"
// or backslash; Exec enters the folder itself in any case), Icon=icon, and Hidden=true when hidden
// (the desktops then do not start it), lines ending in "\n". Nothing when a value cannot be
// written (see EscapeDesktopString).
std::optional<std::string> AutostartEntry(const std::string &name, const std::string &program,
                                          const std::vector<std::string> &arguments,
                                          const std::string &workingFolder, const std::string &icon,
                                          bool hidden = false);

// True when the entry text switches itself off as the desktops read it: its "[Desktop Entry]"
// group holds the key "Hidden" (not a localised "Hidden[...]") with the value "true", blanks
// around "=" and at the line's end ignored, the last of several such lines deciding. Lines are
// ended by "\n" (a "\r" before it counts as a blank); "#" begins a comment line. Anything else
// (no such key, "false", "True", another group) is an entry the desktops start.
bool DesktopEntryHidden(std::string_view text);
