#pragma once
// The reverse of the desktop entry writing (platform/linux/desktopentry.h): a parser that takes
// exactly the rules written there and refuses everything else, so that a test can read back what
// the program wrote.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The string-level escapes undone; nothing for an unknown escape or a backslash at the end.
inline std::optional<std::string> UnescapeDesktopString(std::string_view raw)
{
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i]) {
        case '\\':
            out += '\\';
            break;
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The arguments of an unescaped command line; nothing when it breaks a rule (a reserved
// character outside quotes, a quote that is not a whole argument or is not closed, a backslash
// inside quotes before another character than " ` $ \, a "%" that is not "%%": the program's
// entries carry no field codes, an empty line).
inline std::optional<std::vector<std::string>> UnquoteExecLine(std::string_view line)
{
    const auto reserved = [](char c) {
        return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
    };
    const auto escapedInQuotes = [](char c) {
        return c == '"' || c == '`' || c == '$' || c == '\\';
    };
    std::vector<std::string> argv;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string argument;
        if (line[i] == '"') {
            for (++i;; ++i) {
                if (i == line.size())
                    return std::nullopt;
                char c = line[i];
                if (c == '"')
                    break;
                if (c == '\\') {
                    if (++i == line.size() || !escapedInQuotes(line[i]))
                        return std::nullopt;
                    c = line[i];
                } else if (c == '%') {
                    if (++i == line.size() || line[i] != '%')
                        return std::nullopt;
                } else if (c == '`' || c == '$') {
                    return std::nullopt;
                }
                argument += c;
            }
            ++i;
            if (i < line.size() && line[i] != ' ')
                return std::nullopt;
        } else {
            for (; i < line.size() && line[i] != ' '; ++i) {
                const char c = line[i];
                if (reserved(c))
                    return std::nullopt;
                if (c == '%' && (++i == line.size() || line[i] != '%'))
                    return std::nullopt;
                argument += c;
            }
        }
        argv.push_back(std::move(argument));
    }
    if (argv.empty())
        return std::nullopt;
    return argv;
}
