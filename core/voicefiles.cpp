/*
 * Turns the character tables' voice entries into disk paths and checks them against the selection
 * mask. VoiceFileSet supplies the entries, VisitSelectedVoiceFiles walks them for the selected
 * characters, and the missing-file check is a visitor that stops at the first path refused or not
 * found.
 */
#include "core/voicefiles.h"

#include "content/cp932.h"
#include "content/tables.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/voicemask.h"
#include "platform/filesystem.h"

#include <set>

bool VoicePathFits(const std::string &path)
{
    // Japanese text takes two bytes a character here against three in UTF-8, so 100 kanji count as
    // 200.
    const std::optional<std::string> encoded = EncodeCp932(path);
    return (encoded ? encoded->size() : path.size()) <= kMaxVoicePathBytes;
}

std::optional<std::string> VoicePath(const std::string &wavedir, std::string_view entry)
{
    if (wavedir.empty() || entry.empty())
        return std::nullopt;
    std::string path = wavedir;
    for (char c : entry)
        path += c == '\\' ? '/' : c;
    if (!VoicePathFits(path))
        return std::nullopt;
    return path;
}

std::vector<std::string_view> VoiceFileSet(int character)
{
    std::vector<std::string_view> set;
    // The index is not checked; the caller keeps it in range.
    const MessageTable &table = MessageTables[character];
    // count leaves out the end entry, hence <= to take its voices too.
    for (std::size_t i = 0; i <= table.count; ++i) {
        for (std::string_view voice : {table[i].voice1, table[i].voice2}) {
            if (!voice.empty())
                set.push_back(voice);
        }
    }
    for (std::string_view voice : CharacterRows[character].exitVoices) {
        if (!voice.empty())
            set.push_back(voice);
    }
    return set;
}

bool IsVoiceFileName(std::string_view name)
{
    // Built on the first call and kept, in lower case to match the folded lookup.
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (int i = 0; i < kCharacterCount; ++i) {
            // "\NOON\YUK00101.wav" becomes "yuk00101.wav". Without a backslash, npos + 1 wraps to
            // 0 and the whole entry is taken.
            for (std::string_view entry : VoiceFileSet(i))
                all.insert(AsciiLower(entry.substr(entry.find_last_of('\\') + 1)));
        }
        return all;
    }();
    return names.count(AsciiLower(name)) != 0;
}

int VisitSelectedVoiceFiles(const std::string &usewave,
                            const std::function<bool(int character, std::string_view entry)> &visit)
{
    for (int i = 0; i < kCharacterCount; ++i) {
        if (!SelectedForFiles(usewave, i))
            continue;
        for (std::string_view entry : VoiceFileSet(i)) {
            if (!visit(i, entry))
                return i;
        }
    }
    return -1;
}

int FirstMissingVoiceCharacter(const FileSystem &files, const TSettings &settings)
{
    return VisitSelectedVoiceFiles(settings.usewave, [&](int, std::string_view entry) {
        const std::optional<std::string> path = VoicePath(settings.wavedir, entry);
        // With an empty wavedir every path is refused, so the first selected character that has an
        // entry is returned.
        return path && files.exists(*path);
    });
}
