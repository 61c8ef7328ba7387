#pragma once
// The hive file: registry keys and values as text in the format of a Registry Editor export.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Vanto\MEL2-COUNTER]
//   "right"=dword:00000003
//   "name1"="山田"
//   @="default value"
//   "old"=-
//   [-HKEY_CURRENT_USER\Software\Vanto\Gone]
//
// Bytes in: UTF-8 (a byte-order mark is allowed), or UTF-16LE when the file starts with its
// byte-order mark, as Registry Editor exports; the header may also be the older "REGEDIT4".
// A file is printed back in the encoding and with the header it was read with; a new hive is
// UTF-8 with the 5.00 header. Lines end in CRLF when printed; LF alone is read too.
//
// In strings, backslash and double quote are escaped with a backslash (and CR/LF as \r and \n, so
// that a value never breaks its line). "dword:" takes one to eight hex digits. Values of other
// types (hex:..., hex(2):...) are kept verbatim, also when continued over lines that end in a
// backslash. "name"=- deletes the value and [-key] deletes the key with its subkeys, as an import
// of the file would; both lines are kept, so that the file imports to the same result.
//
// Key and value names compare case-insensitively (ASCII letters) and are found through hashes,
// so parsing is linear in the size of the file. A key that was never looked at is printed from
// its lines as they were read when they are in printed form already, so that rewriting a large
// file after a change to one key builds the values of that key alone. Plain C++: parse and print
// are pure functions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct HiveValue {
    enum class Type { Dword, String, Raw, Deleted };
    std::string name; // "" = the key's default value
    Type type = Type::String;
    std::int32_t dword = 0;
    // String: the unescaped text. Raw: everything after '=' as it stood; the lines of a value
    // continued with a trailing backslash are joined by "\n". Deleted: empty ("name"=-).
    std::string text;
};

bool HiveNamesEqual(const std::string &a, const std::string &b);
struct HiveNameHash {
    std::size_t operator()(const std::string &name) const;
};
struct HiveNameEqual {
    bool operator()(const std::string &a, const std::string &b) const
    {
        return HiveNamesEqual(a, b);
    }
};
struct HiveNameLess {
    bool operator()(const std::string &a, const std::string &b) const;
};

struct HiveParseResult;

// One section of the file: a key with its value lines, or a key deletion ("[-path]"). The value
// lines of a key read from a file are parsed at the first look at the key.
class HiveKey {
  public:
    explicit HiveKey(std::string path, bool deletion = false);

    // Without brackets, e.g. "HKEY_CURRENT_USER\Software\Vanto\MEL2-COUNTER".
    const std::string &path() const { return m_path; }
    bool isDeletion() const { return m_deletion; }
    // Every value line in file order, "name"=- lines (Type::Deleted) included.
    const std::vector<HiveValue> &lines() const;
    // The value of that name; nullptr when there is none or its line deletes it.
    const HiveValue *find(const std::string &name) const;
    // Adds the value at the end, or puts it in the place of the line of that name (keeping the
    // name as spelled there). A Type::Deleted value leaves a "name"=- line.
    void set(HiveValue value);

    // Appends the key's value lines as PrintHive prints them straight from the file's text,
    // without building its values, when they have not been looked at and the text is in printed
    // form already: every line a value line as PrintHive writes it (names and texts with only its
    // escapes, a dword as eight lower-case hex digits), no name twice, blank and comment lines
    // aside. False, appending nothing, otherwise.
    bool printUnparsed(std::string &out) const;

  private:
    friend HiveParseResult ParseHive(std::shared_ptr<const std::string> bytes);
    void parsePending() const;
    void store(HiveValue value) const;

    std::string m_path;
    bool m_deletion;
    // Value lines of the file not parsed yet, in file order; they point into the Hive's text.
    mutable std::vector<std::string_view> m_pending;
    mutable std::vector<HiveValue> m_lines;
    mutable std::unordered_map<std::string, std::size_t, HiveNameHash, HiveNameEqual> m_index;
};

class Hive {
  public:
    enum class Encoding { Utf8, Utf16Le };
    enum class Header { Version5, Regedit4 };
    Encoding encoding = Encoding::Utf8;
    Header header = Header::Version5;

    // The key of that path; nullptr when it does not exist or was deleted.
    HiveKey *findKey(const std::string &path);
    const HiveKey *findKey(const std::string &path) const;
    // The key of that path, added as the last section when it does not exist.
    HiveKey &addKey(const std::string &path);
    // Deletes the key and every key below it, and adds a "[-path]" section at the end.
    void deleteKey(const std::string &path);
    // Calls visit for every section in file order, deleted keys left out.
    template <typename Visit> void forEachSection(Visit visit) const
    {
        for (const std::unique_ptr<HiveKey> &section : m_sections)
            if (section)
                visit(*section);
    }

  private:
    friend HiveParseResult ParseHive(std::shared_ptr<const std::string> bytes);
    friend std::string PrintHive(const Hive &hive);

    std::shared_ptr<const std::string> m_text; // the file's text, which unparsed keys point into
    std::vector<std::unique_ptr<HiveKey>> m_sections; // nullptr: a key deleted later in the file
    std::unordered_map<std::string, std::size_t, HiveNameHash, HiveNameEqual> m_index;
    // The keys' paths in order, for deleting subkeys: made at the first deletion, since most
    // hives never need it and ordering thousands of keys is a good part of a large hive's parse.
    std::set<std::string, HiveNameLess> m_paths;
    bool m_pathsMade = false;
};

struct HiveParseResult {
    Hive hive;
    int badLines = 0; // lines that could not be understood; their content is not in hive
};

// Parses a whole file: every line is checked and the sections are indexed; a key's values are
// built at the first look at the key, so a reader of one key pays little for the others. Never
// fails: what cannot be understood is counted in badLines and skipped (in UTF-16LE, an odd last
// byte and every unpaired surrogate count as a bad line too).
HiveParseResult ParseHive(const std::string &bytes);
// The same, keeping the bytes themselves (no copy) for a UTF-8 file.
HiveParseResult ParseHive(std::shared_ptr<const std::string> bytes);
// The file's bytes: header first, CRLF line ends, in the hive's encoding (UTF-16LE with its
// byte-order mark).
std::string PrintHive(const Hive &hive);

// key.find(name).
const HiveValue *FindValue(const HiveKey &key, const std::string &name);
