/*
 * Decides whether a name edit is accepted, clears old menu entries and builds the missing-guide
 * message. The name check splits both texts into characters first, so its length and content tests
 * count characters, not bytes.
 */
#include "settings/logic/mainlogic.h"

#include "content/cp932.h"
#include "core/text.h"
#include "platform/filesystem.h"
#include "platform/shellfolders.h"

#include <algorithm>
#include <vector>

const char kOldMenuFolder[] = "VANTO すずらん起動カウンター";
const char kOldReadmeEntry[] = "README.desktop";
const char kOldSettingsEntry[] = "すずらん起動カウンターの設定.desktop";

namespace {

// The characters of UTF-8 text, each as its own UTF-8 sequence; a byte that starts no valid
// character is a character of its own.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t length = Utf8CharacterAt(text, start).length;
        // Taking one byte when the length is 0 keeps the loop moving past invalid input.
        out.push_back(text.substr(start, length == 0 ? 1 : length));
        start += out.back().size();
    }
    return out;
}

} // namespace

bool NameChangeAllowed(std::string_view shown, std::string_view typed)
{
    const std::vector<std::string_view> before = Characters(shown);
    const std::vector<std::string_view> after = Characters(typed);
    // With 3 characters shown the limit is max(6, 3) = 6; with 8 shown it is 8, so 7 or 8 pass and
    // 9 fail.
    if (after.size() > std::max(kNameLimit, before.size()))
        return false;
    return std::all_of(after.begin(), after.end(), [&](std::string_view c) {
        // Only presence in the shown name counts, not place or number, so a kept character may be
        // repeated. An empty typed text passes.
        return EncodeCp932(c) || std::find(before.begin(), before.end(), c) != before.end();
    });
}

void RemoveOldMenuEntries(const ShellFolders &folders, FileSystem &files)
{
    const std::optional<std::string> programs =
        AllUsersOrUserFolder(folders, ShellFolder::CommonPrograms, ShellFolder::Programs);
    if (!programs)
        return;
    const std::string old = *programs + "/" + kOldMenuFolder;
    files.removeFile(old + "/" + kOldReadmeEntry);
    files.removeFile(old + "/" + kOldSettingsEntry);
    // Comes last, since the folder goes only once its entries are gone.
    files.removeDirectory(old);
}

std::string MissingUserGuideText(const std::string &programFolder)
{
    return "説明書（README.TXT）が見つかりません。\n" + programFolder +
           " に置くと、ここから開けます。";
}
