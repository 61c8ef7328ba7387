#include "settings/logic/inputrules.h"

#include "content/cp932.h"
#include "core/text.h"

#include <algorithm>
#include <vector>

namespace {

// The characters of UTF-8 text, each as its own UTF-8 sequence; a byte that starts no valid
// character is a character of its own.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t length = Utf8CharacterAt(text, start).length;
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
    if (after.size() > std::max(kNameLimit, before.size()))
        return false;
    return std::all_of(after.begin(), after.end(), [&](std::string_view c) {
        return EncodeCp932(c) || std::find(before.begin(), before.end(), c) != before.end();
    });
}
