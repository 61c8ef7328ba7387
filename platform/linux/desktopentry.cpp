#include "platform/linux/desktopentry.h"

#include "core/text.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsReserved(char c)
{
    return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
}

// Inside double quotes these four take a backslash.
bool NeedsQuotedEscape(char c)
{
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// True when every launcher reads text as the Desktop Entry rules do (see LaunchExecLine): no "%",
// no backslash, no control character.
bool ReadAlikeByEveryLauncher(std::string_view text)
{
    for (char c : text)
        if (c == '%' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::string Base64(std::string_view bytes)
{
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

} // namespace

std::optional<std::string> EscapeDesktopString(std::string_view value)
{
    if (!IsValidUtf8(value))
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            out += i == 0 ? "\\s" : " ";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return std::nullopt;
            out += c;
        }
    }
    return out;
}

std::string QuoteExecArgument(std::string_view argument)
{
    bool quote = argument.empty();
    for (char c : argument)
        quote = quote || IsReserved(c);
    std::string out = quote ? "\"" : "";
    for (char c : argument) {
        if (c == '%')
            out += '%';
        else if (quote && NeedsQuotedEscape(c))
            out += '\\';
        out += c;
    }
    if (quote)
        out += '"';
    return out;
}

std::string QuoteExecLine(const std::vector<std::string> &argv)
{
    std::string line;
    for (const std::string &argument : argv) {
        if (!line.empty())
            line += ' ';
        line += QuoteExecArgument(argument);
    }
    return line;
}

std::string ShellWord(std::string_view text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string LaunchExecLine(const std::string &program, const std::vector<std::string> &arguments,
                           const std::string &workingFolder)
{
    if (workingFolder.empty()) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::string direct = QuoteExecLine(argv);
        if (ReadAlikeByEveryLauncher(direct))
            return direct;
    }
    std::string script = workingFolder.empty() ? "" : "cd " + ShellWord(workingFolder) + " && ";
    script += "exec " + ShellWord(program);
    for (const std::string &argument : arguments)
        script += " " + ShellWord(argument);
    const std::string embedded = QuoteExecLine({"/bin/sh", "-c", script});
    if (ReadAlikeByEveryLauncher(embedded))
        return embedded;
    return QuoteExecLine({"/bin/sh", "-c", "echo " + Base64(script) + " | base64 -d | /bin/sh"});
}

std::optional<std::string> AutostartEntry(const std::string &name, const std::string &program,
                                          const std::vector<std::string> &arguments,
                                          const std::string &workingFolder, const std::string &icon,
                                          bool hidden)
{
    const std::string line = LaunchExecLine(program, arguments, workingFolder);
    const auto escapedName = EscapeDesktopString(name);
    const auto tryExec = EscapeDesktopString(program);
    const auto exec = EscapeDesktopString(line);
    const auto path = EscapeDesktopString(workingFolder);
    const auto escapedIcon = EscapeDesktopString(icon);
    if (!escapedName || !tryExec || !exec || !path || !escapedIcon)
        return std::nullopt;
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + *escapedName +
                        "\nTryExec=" + *tryExec + "\nExec=" + *exec + "\n";
    if (!path->empty() && *path == workingFolder &&
        ReadAlikeByEveryLauncher(QuoteExecArgument(ShellWord(workingFolder))))
        entry += "Path=" + *path + "\n";
    entry += "Icon=" + *escapedIcon + "\n";
    if (hidden)
        entry += "Hidden=true\n";
    return entry;
}

bool DesktopEntryHidden(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    const auto trim = [&](std::string_view s) {
        while (!s.empty() && blank(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && blank(s.back()))
            s.remove_suffix(1);
        return s;
    };
    bool inDesktopEntry = false;
    bool hidden = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inDesktopEntry = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inDesktopEntry && equals != std::string_view::npos &&
            trim(line.substr(0, equals)) == "Hidden")
            hidden = trim(line.substr(equals + 1)) == "true";
    }
    return hidden;
}
