#pragma once
// The hive file: registry keys and values as text in the format of a Registry Editor 5.00 export.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Vanto\MEL2-COUNTER]
//   "right"=dword:00000003
//   "name1"="山田"
//   @="default value"
//
// Lines end in CRLF when written; LF alone is read too. In strings, backslash and double quote are
// escaped with a backslash (and CR/LF as \r and \n, so that a value never breaks its line). Values
// of other types (hex:..., hex(2):...) are kept verbatim. Key and value names compare
// case-insensitively (ASCII letters). Plain C++: parse and print are pure functions.

#include <cstdint>
#include <string>
#include <vector>

struct HiveValue {
    enum class Type { Dword, String, Raw };
    std::string name; // "" = the key's default value
    Type type = Type::String;
    std::int32_t dword = 0;
    std::string text; // String: the unescaped text; Raw: everything after '=' as it stood
};

struct HiveKey {
    std::string path; // without brackets, e.g. "HKEY_CURRENT_USER\Software\Vanto\MEL2-COUNTER"
    std::vector<HiveValue> values;
};

struct Hive {
    std::vector<HiveKey> keys;

    HiveKey *findKey(const std::string &path);
    const HiveKey *findKey(const std::string &path) const;
    HiveKey &addKey(const std::string &path);
};

struct HiveParseResult {
    Hive hive;
    int badLines = 0; // lines that could not be understood; their content is not in hive
};

// Parses a whole file. Never fails: what cannot be understood is counted in badLines and skipped.
HiveParseResult ParseHive(const std::string &text);
// The file text, CRLF line ends, header first.
std::string PrintHive(const Hive &hive);

bool HiveNamesEqual(const std::string &a, const std::string &b);
HiveValue *FindValue(HiveKey &key, const std::string &name);
const HiveValue *FindValue(const HiveKey &key, const std::string &name);
// Sets (adds or replaces, keeping its place) one value of the key.
void SetValue(HiveKey &key, const HiveValue &value);
