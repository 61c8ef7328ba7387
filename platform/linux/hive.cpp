#include "platform/linux/hive.h"

#include <cstdio>

namespace {

const char kHeader[] = "Windows Registry Editor Version 5.00";

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads a quoted string starting at text[pos] == '"'. On success pos is just past the closing quote.
bool readQuoted(const std::string &text, std::size_t &pos, std::string &out)
{
    if (pos >= text.size() || text[pos] != '"')
        return false;
    out.clear();
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= text.size())
                return false;
            const char n = text[++i];
            if (n == 'n')
                out += '\n';
            else if (n == 'r')
                out += '\r';
            else
                out += n;
        } else {
            out += c;
        }
    }
    return false;
}

std::string quote(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

bool parseDword(const std::string &s, std::int32_t &out)
{
    if (s.size() != 8)
        return false;
    std::uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

bool parseValueLine(const std::string &line, HiveValue &value)
{
    std::size_t pos = 0;
    if (line[0] == '@') {
        value.name.clear();
        pos = 1;
    } else if (!readQuoted(line, pos, value.name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=')
        return false;
    ++pos;
    if (pos < line.size() && line[pos] == '"') {
        value.type = HiveValue::Type::String;
        if (!readQuoted(line, pos, value.text))
            return false;
        return pos == line.size();
    }
    const std::string rest = line.substr(pos);
    if (rest.compare(0, 6, "dword:") == 0) {
        value.type = HiveValue::Type::Dword;
        return parseDword(rest.substr(6), value.dword);
    }
    if (rest.compare(0, 3, "hex") == 0 && rest.back() != '\\') {
        value.type = HiveValue::Type::Raw;
        value.text = rest;
        return true;
    }
    return false;
}

} // namespace

bool HiveNamesEqual(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

HiveKey *Hive::findKey(const std::string &path)
{
    for (HiveKey &k : keys)
        if (HiveNamesEqual(k.path, path))
            return &k;
    return nullptr;
}

const HiveKey *Hive::findKey(const std::string &path) const
{
    return const_cast<Hive *>(this)->findKey(path);
}

HiveKey &Hive::addKey(const std::string &path)
{
    if (HiveKey *k = findKey(path))
        return *k;
    keys.push_back(HiveKey{path, {}});
    return keys.back();
}

HiveValue *FindValue(HiveKey &key, const std::string &name)
{
    for (HiveValue &v : key.values)
        if (HiveNamesEqual(v.name, name))
            return &v;
    return nullptr;
}

const HiveValue *FindValue(const HiveKey &key, const std::string &name)
{
    return FindValue(const_cast<HiveKey &>(key), name);
}

void SetValue(HiveKey &key, const HiveValue &value)
{
    if (HiveValue *v = FindValue(key, value.name)) {
        const std::string keptName = v->name;
        *v = value;
        v->name = keptName;
    } else {
        key.values.push_back(value);
    }
}

HiveParseResult ParseHive(const std::string &text)
{
    HiveParseResult result;
    HiveKey *current = nullptr;
    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            first = false;
            // A UTF-8 byte-order mark before the header is allowed.
            if (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);
            if (line == kHeader)
                continue;
        }
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            if (line.size() < 3 || line.back() != ']' || line.find(']') != line.size() - 1) {
                ++result.badLines;
                current = nullptr;
                continue;
            }
            current = &result.hive.addKey(line.substr(1, line.size() - 2));
            continue;
        }
        HiveValue value;
        if (!current || !parseValueLine(line, value)) {
            ++result.badLines;
            continue;
        }
        SetValue(*current, value);
    }
    return result;
}

std::string PrintHive(const Hive &hive)
{
    std::string out = std::string(kHeader) + "\r\n";
    for (const HiveKey &k : hive.keys) {
        out += "\r\n[" + k.path + "]\r\n";
        for (const HiveValue &v : k.values) {
            out += v.name.empty() ? std::string("@") : quote(v.name);
            out += '=';
            switch (v.type) {
            case HiveValue::Type::Dword: {
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<std::uint32_t>(v.dword));
                out += buf;
                break;
            }
            case HiveValue::Type::String:
                out += quote(v.text);
                break;
            case HiveValue::Type::Raw:
                out += v.text;
                break;
            }
            out += "\r\n";
        }
    }
    return out;
}
