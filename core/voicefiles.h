#pragma once
// The characters' voice files on disk. A voice entry of the character tables is a path relative
// to the voice folder that begins with a backslash ("\NOON\YUK00101.wav"); the file lives at the
// voice folder `wavedir` followed directly by the entry, its backslashes turned into "/".
//
// In: the character tables, the settings' wavedir and usewave, the file service.
// Out: composed voice paths, a character's voice file set, the first character missing a file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileSystem;
struct TSettings;

// Longest voice path, in code page 932 bytes (a path the code page cannot encode is measured by
// its UTF-8 bytes). A longer path is treated as a missing file.
constexpr std::size_t kMaxVoicePathBytes = 259;

// wavedir followed by entry with "\" turned into "/". Nothing for an empty entry, for an empty
// wavedir (no voice folder: the entry alone would name a folder at the file-system root) and
// for a path longer than kMaxVoicePathBytes.
std::optional<std::string> VoicePath(const std::string &wavedir, std::string_view entry);

// The same length rule for any composed path: true when path fits in kMaxVoicePathBytes.
bool VoicePathFits(const std::string &path);

// Character 0..kCharacterCount - 1's voice file set, in the order it is installed and checked: the
// non-empty voice1 then voice2 of every message entry up to and including the end entry, then the
// non-empty exit voices 0..4 (an empty exit voice is skipped, not the end of the list). Entries
// repeat as the tables repeat them.
std::vector<std::string_view> VoiceFileSet(int character);

// Calls visit(character, entry) for every voice entry of every character that usewave selects
// for files (SelectedForFiles), the characters in index order and each one's VoiceFileSet in its
// order. Stops at the first call that returns false and returns that call's character; -1 when
// every entry was visited.
int VisitSelectedVoiceFiles(
    const std::string &usewave,
    const std::function<bool(int character, std::string_view entry)> &visit);

// True when name is, in any ASCII letter case, the file name (the part after the last backslash)
// of a voice entry of any character: the only files the voice removal deletes.
bool IsVoiceFileName(std::string_view name);

// The first character (0..kCharacterCount - 1) selected for files by settings.usewave with a voice
// file missing from settings.wavedir, or -1 when every selected character's set is complete. A path
// that VoicePath refuses counts as missing. Only existence is tested (a file or a folder).
int FirstMissingVoiceCharacter(const FileSystem &files, const TSettings &settings);
