// Writes the launcher and the menu entry of an install from their templates:
//
//   dodivaza_installentries <launcher template> <menu template> <output folder>
//                           <installed program> <installed launcher>
//
// In the launcher, @DODIVAZA_EXE_SH@ becomes the program's path as one single-quoted sh word. In
// the menu entry, @DODIVAZA_TRYEXEC@ becomes the launcher's path and @DODIVAZA_EXEC@ the command
// line that starts it, both as Desktop Entry string values. Exit code 0 when both files are
// written; 1 with a message when a path cannot be written into the entry (a control character,
// not UTF-8) or a file cannot be read or written.

#include "platform/linux/desktopentry.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

std::optional<std::string> ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

void ReplaceAll(std::string &text, const std::string &placeholder, const std::string &value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

int Failure(const std::string &message)
{
    std::fprintf(stderr, "dodivaza_installentries: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6)
        return Failure("usage: <launcher template> <menu template> <output folder> "
                       "<installed program> <installed launcher>");
    const std::string output = argv[3];
    const std::string program = argv[4];
    const std::string launcher = argv[5];

    auto launcherText = ReadText(argv[1]);
    auto menuText = ReadText(argv[2]);
    if (!launcherText || !menuText)
        return Failure("cannot read the templates");
    const auto tryExec = EscapeDesktopString(launcher);
    const auto exec = EscapeDesktopString(LaunchExecLine(launcher, {}));
    if (!tryExec || !exec)
        return Failure("the install folder " + launcher +
                       " holds a character that a menu entry cannot carry");

    ReplaceAll(*launcherText, "@DODIVAZA_EXE_SH@", ShellWord(program));
    ReplaceAll(*menuText, "@DODIVAZA_TRYEXEC@", *tryExec);
    ReplaceAll(*menuText, "@DODIVAZA_EXEC@", *exec);
    if (!WriteText(output + "/dodivaza-launch", *launcherText) ||
        !WriteText(output + "/jp.vanto.dodivaza.desktop", *menuText))
        return Failure("cannot write into " + output);
    return 0;
}
