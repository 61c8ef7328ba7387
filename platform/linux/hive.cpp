/*
 * Turns registry export text into an indexed list of sections and prints it back as bytes.
 * ParseHive checks the value lines of a section but keeps only the stretch of text they occupy;
 * the first lines(), find() or set() on the key builds values from it. Those stretches are views
 * into the string held by Hive::m_text, which must outlive the unparsed keys. Checking and late
 * parsing both go through ParseValueLine, so they agree on where a continued value ends. PrintHive
 * walks the sections in order and copies the text of an untouched key where it can, building its
 * values otherwise.
 */
#include "platform/linux/hive.h"

#include "core/text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

const char kHeader5[] = "Windows Registry Editor Version 5.00";
const char kHeader4[] = "REGEDIT4";
const char kUtf8Bom[] = "\xEF\xBB\xBF";
const char kUtf16LeBom[] = "\xFF\xFE";
constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::size_t kPrintMargin = 64 * 1024;

// The byte value of c with ASCII letters folded to lower case: the order and hash of names.
unsigned char FoldedByte(char c)
{
    // The cast to unsigned char puts bytes from 0x80 up after ASCII whether or not plain char is
    // signed, so order and hash do not depend on the platform.
    return static_cast<unsigned char>(AsciiLower(c));
}

// True when text begins with prefix, ASCII letters in either case.
bool StartsWithName(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Takes the shortest form for the code point, six bits to each trailing byte: 0x5C71 gives E5 B1
// B1. It does not check for surrogates; DecodeUtf16Le replaces them before calling.
void AppendUtf8(std::string &out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE bytes (after the byte-order mark) as UTF-8. Every unpaired surrogate becomes U+FFFD
// and, like an odd last byte, is counted in bad.
std::string DecodeUtf16Le(std::string_view bytes, int &bad)
{
    std::string out;
    // Only a first guess: a two-byte unit from 0x800 up becomes three bytes of UTF-8, so the
    // string may still grow.
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        // A high surrogate is joined only when a whole unit follows it and that unit is a low
        // surrogate. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Otherwise i stays
        // put, so the following unit is decoded on its own.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A joined pair is at least 0x10000 by now, so what is still in this range is a surrogate
        // without its partner.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
            ++bad;
        }
        AppendUtf8(out, cp);
    }
    if (i < bytes.size())
        ++bad;
    return out;
}

// The code point of the UTF-8 character at text[pos], advancing pos past it; a byte that starts
// no valid character gives U+FFFD and is skipped alone.
std::uint32_t NextCodePoint(const std::string &text, std::size_t &pos)
{
    const Utf8Character character = Utf8CharacterAt(text, pos);
    // An invalid byte has length 0; moving on by one anyway keeps the caller's loop from standing
    // still.
    pos += character.length == 0 ? 1 : character.length;
    return character.length == 0 ? kReplacement : static_cast<std::uint32_t>(character.code);
}

std::string EncodeUtf16Le(const std::string &text)
{
    std::string out = kUtf16LeBom;
    // An upper bound: a UTF-8 character of one to three bytes becomes one unit, one of four bytes
    // becomes two, and the mark takes the last 2 bytes. No input makes the string grow again.
    out.reserve(2 * text.size() + 2);
    const auto put = [&](std::uint32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t cp = NextCodePoint(text, pos);
        if (cp >= 0x10000) {
            // The inverse of the joining in DecodeUtf16Le: 0x1F600 leaves 0xF600, whose upper bits
            // give D83D and lower ten bits DE00.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

// The lines of a text, without their line ends (LF, or CRLF).
class Lines {
  public:
    explicit Lines(std::string_view text) : m_text(text) {}

    // Where the next line starts.
    std::size_t position() const { return m_pos; }

    bool next(std::string_view &line)
    {
        // A line end at the very end of the text does not produce one more empty line.
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        // After a last line without a line end this is one past the size of the text, so
        // position() can exceed the size; ParseHive allows for that before cutting a range.
        m_pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Reads a quoted string starting at text[pos] == '"' into out (unless it is nullptr). On success
// pos is just past the closing quote.
bool ReadQuoted(std::string_view text, std::size_t &pos, std::string *out)
{
    // pos moves only on success, while out may already hold part of the string on failure, so
    // callers must drop it then.
    if (pos >= text.size() || text[pos] != '"')
        return false;
    if (out)
        out->clear();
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
            // Other escaped characters stand for themselves, which covers the backslash and the
            // quote and also accepts escapes that AppendQuoted never writes: \t reads as t.
            if (out)
                *out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else if (out) {
            *out += c;
        }
    }
    return false;
}

// Escaping line ends keeps a value on one line; Lines would otherwise cut it in two on the next
// read. ReadQuoted undoes each of these escapes.
void AppendQuoted(std::string &out, const std::string &s)
{
    out += '"';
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
    out += '"';
}

// True when text[pos] starts a quoted string as appendQuoted prints it (every backslash escaping
// a backslash, a quote, n or r; no carriage return), moving pos past its closing quote.
bool PrintedQuoted(std::string_view text, std::size_t &pos)
{
    if (pos >= text.size() || text[pos] != '"')
        return false;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c == '\r')
            return false;
        if (c == '\\') {
            const char n = i + 1 < text.size() ? text[++i] : '\0';
            // Stricter than ReadQuoted because the text is to be copied unchanged. A string with
            // \t is readable but would be printed as t, so it has to go through the parsed values.
            if (n != '\\' && n != '"' && n != 'n' && n != 'r')
                return false;
        }
    }
    return false;
}

// True for eight lower-case hex digits, a dword as PrintHive prints it.
bool PrintedDword(std::string_view digits)
{
    return digits.size() == 8 && std::all_of(digits.begin(), digits.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The case-insensitive hash of a value name as it stands in the file, quotes included (a name
// with escapes hashes apart from the same name without: the caller then only does more work).
std::uint64_t NameHash(std::string_view quoted)
{
    std::uint64_t h = 14695981039346656037ull;
    for (char c : quoted)
        h = (h ^ FoldedByte(c)) * 1099511628211ull;
    return h;
}

// One to eight hex digits.
bool ParseDword(std::string_view s, std::int32_t &out)
{
    // Eight digits fill the 32 bits exactly, so the shifts below lose nothing. The bits are then
    // taken as signed: ffffffff becomes -1.
    if (s.empty() || s.size() > 8)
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

// A value line; a hex value ending in a backslash takes the following lines from lines. The value
// goes to out unless it is nullptr (the line is only checked).
bool ParseValueLine(std::string_view line, Lines &lines, HiveValue *out)
{
    std::size_t pos = 0;
    // The line must not be empty; both callers skip empty and comment lines first.
    if (line[0] == '@') {
        if (out)
            out->name.clear();
        pos = 1;
    } else if (!ReadQuoted(line, pos, out ? &out->name : nullptr)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=')
        return false;
    ++pos;
    // Takes the type and number when the line is only checked, so that the branches below need no
    // null test for them.
    HiveValue checked;
    HiveValue &value = out ? *out : checked;
    const std::string_view rest = line.substr(pos);
    if (!rest.empty() && rest[0] == '"') {
        value.type = HiveValue::Type::String;
        // The closing quote must end the line: even a trailing space makes it a bad line.
        return ReadQuoted(line, pos, out ? &out->text : nullptr) && pos == line.size();
    }
    if (rest == "-") {
        value.type = HiveValue::Type::Deleted;
        return true;
    }
    if (StartsWith(rest, "dword:")) {
        value.type = HiveValue::Type::Dword;
        return ParseDword(rest.substr(6), value.dword);
    }
    if (StartsWith(rest, "hex")) {
        value.type = HiveValue::Type::Raw;
        if (out)
            out->text.assign(rest);
        std::string_view last = rest;
        // Each continuation line is consumed whatever it contains, so one that looks like a
        // section header still belongs to the value. Text ending while a continuation is expected
        // makes the value bad.
        while (!last.empty() && last.back() == '\\') {
            if (!lines.next(last))
                return false;
            if (out) {
                // The backslash stays and the line end becomes a bare newline, which PrintHive
                // writes as CRLF again.
                out->text += '\n';
                out->text.append(last);
            }
        }
        return true;
    }
    return false;
}

} // namespace

bool HiveNamesEqual(const std::string &a, const std::string &b)
{
    return EqualIgnoringAsciiCase(a, b);
}

std::size_t HiveNameHash::operator()(const std::string &name) const
{
    // Hashing folded bytes is what makes names that HiveNamesEqual calls equal land in the same
    // bucket, as the unordered maps require.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name)
        h = (h ^ FoldedByte(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

// Compares folded bytes, and a name that is the start of another comes first. Paths sharing a
// prefix therefore stand next to each other in a set, which Hive::deleteKey relies on.
bool HiveNameLess::operator()(const std::string &a, const std::string &b) const
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldedByte(a[i]);
        const unsigned char y = FoldedByte(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

HiveKey::HiveKey(std::string path, bool deletion) : m_path(std::move(path)), m_deletion(deletion) {}

const std::vector<HiveValue> &HiveKey::lines() const
{
    parsePending();
    return m_lines;
}

const HiveValue *HiveKey::find(const std::string &name) const
{
    parsePending();
    const auto it = m_index.find(name);
    if (it == m_index.end())
        return nullptr;
    const HiveValue &line = m_lines[it->second];
    // The line itself stays in m_lines, so a deleted value reads as absent but is still printed.
    // The pointer returned is good only until set() changes the lines.
    return line.type == HiveValue::Type::Deleted ? nullptr : &line;
}

void HiveKey::set(HiveValue value)
{
    // The file's lines must go in before the new value: parsed later, a line of the same name
    // would overwrite it.
    parsePending();
    store(std::move(value));
}

void HiveKey::parsePending() const
{
    if (m_pending.empty())
        return;
    std::vector<std::string_view> pending;
    pending.swap(m_pending);
    // Ranges are taken in file order, so when a key has several sections the later line of a name
    // wins.
    for (const std::string_view range : pending) {
        Lines lines(range);
        std::string_view line;
        while (lines.next(line)) {
            HiveValue value;
            if (!line.empty() && line[0] != ';' && ParseValueLine(line, lines, &value))
                store(std::move(value));
        }
    }
}

void HiveKey::store(HiveValue value) const
{
    // The name is copied into the index before value is moved from. The index holds positions
    // rather than pointers because m_lines moves its elements as it grows.
    const auto [it, added] = m_index.emplace(value.name, m_lines.size());
    if (added) {
        m_lines.push_back(std::move(value));
        return;
    }
    HiveValue &line = m_lines[it->second];
    // Carries the old spelling over: setting "RIGHT" over a line "right" keeps "right" and its
    // place in the file.
    value.name = std::move(line.name);
    line = std::move(value);
}

bool HiveKey::printUnparsed(std::string &out) const
{
    // A key without value text also answers false; the caller then loops over an empty list and
    // prints nothing, which is the right result.
    if (m_pending.empty() || !m_lines.empty())
        return false;
    const std::size_t start = out.size();
    std::vector<std::uint64_t> names; // hashes of the names, to find one given twice
    const auto printRange = [&](std::string_view range) {
        // Lines that already end in CRLF, one after another, are copied in one piece.
        const char *const rangeEnd = range.data() + range.size();
        // run to runEnd is text accepted but not yet appended. With an 18-byte line and its CRLF,
        // then a 4-byte comment line, the run covers bytes 0 to 19; the next value starts at 24,
        // not at runEnd, so the run is appended and a new one begins.
        const char *run = range.data();
        const char *runEnd = run;
        const auto print = [&](std::string_view text) {
            const char *end = text.data() + text.size();
            const bool crlf = rangeEnd - end >= 2 && end[0] == '\r' && end[1] == '\n';
            if (crlf && text.data() == runEnd) {
                runEnd = end + 2;
                return;
            }
            out.append(run, runEnd);
            run = runEnd = text.data();
            if (crlf) {
                runEnd = end + 2;
            } else {
                out.append(text);
                out += "\r\n";
                // Leaves an empty run at the bare line end; the next line starts beyond it and so
                // opens a run of its own.
                run = runEnd = end;
            }
        };
        Lines lines(range);
        std::string_view text;
        while (lines.next(text)) {
            if (text.empty() || text[0] == ';')
                continue;
            std::size_t pos = 1;
            // For @ the name ends at 1. For a quoted name pos restarts at 0 and PrintedQuoted
            // moves it past the closing quote; 2 means nothing stood between the quotes.
            if (text[0] != '@' && (!PrintedQuoted(text, pos = 0) || pos == 2))
                return false; // "" is printed as @
            names.push_back(NameHash(text.substr(0, pos)));
            if (pos >= text.size() || text[pos] != '=')
                return false;
            const std::string_view value = text.substr(pos + 1);
            // Handed over before the value is checked, since a later refusal cuts out back to its
            // starting length anyway.
            print(text);
            if (!value.empty() && value[0] == '"') {
                std::size_t end = pos + 1;
                if (!PrintedQuoted(text, end) || end != text.size())
                    return false;
            } else if (StartsWith(value, "dword:")) {
                if (!PrintedDword(value.substr(6)))
                    return false;
            } else if (StartsWith(value, "hex")) {
                std::string_view last = value;
                while (!last.empty() && last.back() == '\\') {
                    if (!lines.next(last))
                        return false;
                    print(last);
                }
            } else if (value != "-") {
                return false;
            }
        }
        out.append(run, runEnd);
        return true;
    };
    bool printed = std::all_of(m_pending.begin(), m_pending.end(), printRange);
    // The names of all ranges are compared together, so a name repeated in a second section of the
    // key is found too. Two different names with one hash merely send the key down the slower
    // path.
    if (printed) {
        std::sort(names.begin(), names.end());
        printed = std::adjacent_find(names.begin(), names.end()) == names.end();
    }
    if (!printed)
        out.resize(start);
    return printed;
}

const HiveValue *FindValue(const HiveKey &key, const std::string &name)
{
    return key.find(name);
}

HiveKey *Hive::findKey(const std::string &path)
{
    const auto it = m_index.find(path);
    return it == m_index.end() ? nullptr : m_sections[it->second].get();
}

const HiveKey *Hive::findKey(const std::string &path) const
{
    return const_cast<Hive *>(this)->findKey(path);
}

HiveKey &Hive::addKey(const std::string &path)
{
    if (HiveKey *k = findKey(path))
        return *k;
    // The index stores the position the section is about to get, so this has to come before the
    // push_back. Sections are held by pointer, so a HiveKey reference stays good when more are
    // added.
    m_index.emplace(path, m_sections.size());
    if (m_pathsMade)
        m_paths.insert(path);
    m_sections.push_back(std::make_unique<HiveKey>(path));
    return *m_sections.back();
}

void Hive::deleteKey(const std::string &path)
{
    if (!m_pathsMade) {
        for (const auto &[key, section] : m_index)
            m_paths.insert(key);
        m_pathsMade = true;
    }
    const auto drop = [&](const std::string &key) {
        const auto it = m_index.find(key);
        if (it != m_index.end()) {
            // The slot is emptied, not removed: erasing it would shift the later sections and make
            // their positions in m_index wrong.
            m_sections[it->second].reset();
            m_index.erase(it);
        }
    };
    drop(path);
    m_paths.erase(path);
    // The backslash limits the match to real subkeys: deleting K takes K\a but leaves Ka. From
    // lower_bound on, the matches are contiguous, so the loop can stop at the first other path.
    const std::string prefix = path + "\\";
    for (auto it = m_paths.lower_bound(prefix);
         it != m_paths.end() && StartsWithName(*it, prefix);) {
        drop(*it);
        it = m_paths.erase(it);
    }
    // The deletion section is not entered in m_index, so findKey does not return it, and a later
    // addKey of the same path makes a new section after it.
    m_sections.push_back(std::make_unique<HiveKey>(path, true));
}

HiveParseResult ParseHive(const std::string &bytes)
{
    // Copies because the keys' views need a string that the hive itself shares in owning.
    return ParseHive(std::make_shared<const std::string>(bytes));
}

HiveParseResult ParseHive(std::shared_ptr<const std::string> bytes)
{
    HiveParseResult result;
    Hive &hive = result.hive;
    std::string_view text = *bytes;
    if (StartsWith(text, kUtf16LeBom)) {
        hive.m_text =
            std::make_shared<const std::string>(DecodeUtf16Le(text.substr(2), result.badLines));
        hive.encoding = Hive::Encoding::Utf16Le;
        text = *hive.m_text;
    } else {
        if (StartsWith(text, kUtf8Bom))
            text.remove_prefix(3);
        hive.m_text = std::move(bytes);
    }
    Lines lines(text);
    std::string_view line;
    if (lines.next(line)) {
        if (line == kHeader4)
            hive.header = Hive::Header::Regedit4;
        // Without a known header the first line is read again as content, and the header stays at
        // its default.
        if (line != kHeader4 && line != kHeader5)
            lines = Lines(text);
    }
    // The value lines of the current section, from valuesStart to the next section, are checked
    // here and parsed when the key is first looked at.
    HiveKey *current = nullptr;
    std::size_t valuesStart = 0;
    const auto endSection = [&](std::size_t end) {
        // The size test also covers a section header that ends the text without a line end:
        // valuesStart is then one past the size, and substr would throw.
        if (current && end > valuesStart)
            current->m_pending.push_back(text.substr(valuesStart, end - valuesStart));
        current = nullptr;
    };
    for (;;) {
        const std::size_t lineStart = lines.position();
        if (!lines.next(line)) {
            endSection(text.size());
            break;
        }
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // Has to happen before deleteKey, which may destroy the key that current points to. It
            // applies to a malformed header as well, so the value lines after one count as bad
            // instead of going to the previous key.
            endSection(lineStart);
            const bool deletion = line.size() > 1 && line[1] == '-';
            const std::size_t start = deletion ? 2 : 1;
            // Demands at least one character of path and a single closing bracket at the very end:
            // [], [-] and [a]b] are all bad.
            if (line.size() < start + 2 || line.back() != ']' ||
                line.find(']') != line.size() - 1) {
                ++result.badLines;
                continue;
            }
            const std::string path(line.substr(start, line.size() - start - 1));
            if (deletion) {
                hive.deleteKey(path);
            } else {
                // A repeated path returns the key already there, which then collects a second
                // range.
                current = &hive.addKey(path);
                valuesStart = lines.position();
            }
            continue;
        }
        // Outside a section the line is not parsed at all, so the continuation lines of a hex
        // value are counted one by one.
        if (!current || !ParseValueLine(line, lines, nullptr))
            ++result.badLines;
    }
    return result;
}

std::string PrintHive(const Hive &hive)
{
    std::string out;
    // Mostly the text read, printed again: room for it and a little more, grown once.
    out.reserve((hive.m_text ? hive.m_text->size() : 0) + kPrintMargin);
    out += hive.header == Hive::Header::Regedit4 ? kHeader4 : kHeader5;
    out += "\r\n";
    hive.forEachSection([&](const HiveKey &k) {
        out += k.isDeletion() ? "\r\n[-" : "\r\n[";
        out += k.path();
        out += "]\r\n";
        // Must be tried before lines(), which would parse the key and leave no unparsed text to
        // copy.
        if (k.printUnparsed(out))
            return;
        for (const HiveValue &v : k.lines()) {
            if (v.name.empty())
                out += '@';
            else
                AppendQuoted(out, v.name);
            out += '=';
            switch (v.type) {
            case HiveValue::Type::Dword: {
                char buf[16];
                // The cast prints negative numbers by their bits: -1 becomes ffffffff, which
                // ParseDword reads back as -1.
                std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<std::uint32_t>(v.dword));
                out += buf;
                break;
            }
            case HiveValue::Type::String:
                AppendQuoted(out, v.text);
                break;
            case HiveValue::Type::Raw:
                for (char c : v.text) {
                    if (c == '\n')
                        out += '\r';
                    out += c;
                }
                break;
            case HiveValue::Type::Deleted:
                out += '-';
                break;
            }
            out += "\r\n";
        }
    });
    // Everything above is built as UTF-8; conversion comes last and adds the byte-order mark.
    return hive.encoding == Hive::Encoding::Utf16Le ? EncodeUtf16Le(out) : out;
}
