/*
 * Reads and edits the user's notification file as a list of lines, not as a parsed tree, so that
 * lines it has no business with can be joined back as they were. The free functions find a group,
 * then a key inside it, and return an edited copy of the text. set() chains such edits for one
 * event, noting in the kept map what stood there before; restore() uses that map to undo them on
 * the text as it is by then. Both write only when the text has changed.
 */
#include "platform/linux/plasmanotifyrc.h"

#include "platform/filesystem.h"

#include <utility>

namespace {

constexpr char kFile[] = "plasma_workspace.notifyrc";
// A configuration file larger than this is not one to edit.
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
// A kept value is "-" for a key that had no line, else "=" and the raw value. So "=" alone means a
// key that was there with an empty value, which restore() must not confuse with a missing one.
constexpr char kUnset[] = "-";
constexpr char kSet = '=';

const char *GroupOf(SoundEvent event)
{
    return event == SoundEvent::Start ? "Event/startkde" : "Event/exitkde";
}

// One line of a text: its content and its end ("\n", "\r\n" or "" for a last line without one).
struct Line {
    // Both are views into the split text or into a string the editing function owns, which has to
    // outlive the line.
    std::string_view content;
    std::string_view end;
};

// Joining the lines again gives exactly text: "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}. A
// final line feed opens no further empty line, and an empty text has no lines.
std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
        std::size_t contentEnd = stop;
        if (contentEnd > pos && text[contentEnd - 1] == '\r')
            --contentEnd;
        lines.push_back(
            {text.substr(pos, contentEnd - pos),
             text.substr(contentEnd, (nl == std::string_view::npos ? stop : nl + 1) - contentEnd)});
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    return lines;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The group a header line opens, or nothing for another line.
std::optional<std::string_view> HeaderOf(std::string_view content)
{
    const std::string_view t = Trim(content);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return std::nullopt;
    // Only the outer brackets go, so a nested header "[A][B]" yields "A][B" and is not taken for
    // group A.
    return t.substr(1, t.size() - 2);
}

// The key is what stands before the first "=", without blanks around it, and must match exactly:
// neither "#Action=x" nor "Action[de]=x" is an entry of Action.
bool IsEntry(std::string_view content, std::string_view key)
{
    const std::size_t eq = content.find('=');
    return eq != std::string_view::npos && Trim(content.substr(0, eq)) == key;
}

bool IsBlank(std::string_view content)
{
    const std::string_view t = Trim(content);
    return t.empty();
}

// The lines of group: [first, last) past its header; first == 0 when the group is missing.
struct GroupRange {
    std::size_t header = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    bool found = false;
};

// For the lines "[A]", "x=1", "[B]", group A gives header 0, first 1 and last 2. The next header
// of whatever name ends the group.
GroupRange FindGroup(const std::vector<Line> &lines, std::string_view group)
{
    GroupRange range;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string_view> header = HeaderOf(lines[i].content);
        if (!header)
            continue;
        if (range.found) {
            range.last = i;
            return range;
        }
        if (*header == group) {
            // The end of the text is the provisional end, kept when no further header follows.
            range = {i, i + 1, lines.size(), true};
        }
    }
    return range;
}

std::string Join(const std::vector<Line> &lines)
{
    std::string text;
    for (const Line &l : lines) {
        text += l.content;
        text += l.end;
    }
    return text;
}

bool HoldsSound(std::string_view actions)
{
    std::size_t pos = 0;
    // pos may equal the size: after a trailing "|" one last empty piece is looked at. Whole pieces
    // are compared, so "Popup|Sound" holds Sound but "Sounds" does not.
    while (pos <= actions.size()) {
        const std::size_t bar = actions.find('|', pos);
        const std::size_t stop = bar == std::string_view::npos ? actions.size() : bar;
        if (Trim(actions.substr(pos, stop - pos)) == "Sound")
            return true;
        if (bar == std::string_view::npos)
            break;
        pos = bar + 1;
    }
    return false;
}

// The kept map's name for a key, such as "Event/startkde/Action". Maps saved earlier depend on
// this form.
std::string KeptKey(const char *group, const char *key)
{
    return std::string(group) + "/" + key;
}

} // namespace

std::optional<std::string> KConfigRawValue(std::string_view text, std::string_view group,
                                           std::string_view key)
{
    const std::vector<Line> lines = SplitLines(text);
    const GroupRange range = FindGroup(lines, group);
    std::optional<std::string> value;
    if (!range.found)
        return value;
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (IsEntry(lines[i].content, key)) {
            const std::string_view c = lines[i].content;
            // Cuts at the first "=" only, so a value may contain more of them. A later line of the
            // same key overwrites this one.
            value = std::string(c.substr(c.find('=') + 1));
        }
    }
    return value;
}

std::string KConfigEscape(std::string_view value)
{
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
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case ' ':
            // Blanks at the ends would be lost to trimming on reading, while inner ones are kept:
            // " a b " becomes "\sa b\s".
            out += i == 0 || i + 1 == value.size() ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string KConfigUnescape(std::string_view raw)
{
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to escape and stays as it is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        switch (raw[++i]) {
        case 's':
            out += ' ';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += raw[i]; // "\\", "\;", "\," and the like stand for their character
        }
    }
    return out;
}

std::string KConfigWithRawValue(std::string_view text, std::string_view group, std::string_view key,
                                const std::optional<std::string> &raw)
{
    std::vector<Line> lines = SplitLines(text);
    std::vector<std::string> added; // owns the contents of new lines
    // The lines hold views into these strings. Growing the vector would move short strings and
    // leave the views dangling, so the reserve must cover every push_back on a path through this
    // function.
    added.reserve(3);
    const GroupRange range = FindGroup(lines, group);
    // New lines take the first line's ending, so a "\r\n" file stays one; an empty text gets "\n".
    const std::string_view newline =
        !lines.empty() && lines.front().end == "\r\n" ? std::string_view("\r\n") : "\n";
    if (!range.found) {
        if (!raw)
            return std::string(text);
        // Without this the new header would run on from the last line and not be a header.
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = newline;
        added.push_back("[" + std::string(group) + "]");
        lines.push_back({added.back(), newline});
        added.push_back(std::string(key) + "=" + *raw);
        lines.push_back({added.back(), newline});
        return Join(lines);
    }
    std::optional<std::size_t> at;
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (IsEntry(lines[i].content, key))
            at = i;
    }
    if (at) {
        if (!raw) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
            return Join(lines);
        }
        const std::string_view c = lines[*at].content;
        // Keeps the line's own start through the "=", so "Sound =old" becomes "Sound =new".
        added.push_back(std::string(c.substr(0, c.find('=') + 1)) + *raw);
        lines[*at].content = added.back();
        return Join(lines);
    }
    if (!raw)
        return std::string(text);
    // Starts at the header, so a group with only blank lines gets the key right below it. With
    // "[A]", "x=1", "" and "[B]", the key goes after "x=1" and the blank line still separates the
    // groups.
    std::size_t after = range.header;
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (!IsBlank(lines[i].content))
            after = i;
    }
    if (lines[after].end.empty())
        lines[after].end = newline;
    added.push_back(std::string(key) + "=" + *raw);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), {added.back(), newline});
    return Join(lines);
}

std::string KConfigWithoutEmptyGroup(std::string_view text, std::string_view group)
{
    std::vector<Line> lines = SplitLines(text);
    const GroupRange range = FindGroup(lines, group);
    if (!range.found)
        return std::string(text);
    // A comment line is not blank, so it keeps the group.
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (!IsBlank(lines[i].content))
            return std::string(text);
    }
    // The blank lines before the next group belong to the separation; only the header goes.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range.header));
    return Join(lines);
}

PlasmaNotifyrc::PlasmaNotifyrc(FileSystem &files, std::string configHome,
                               std::vector<std::string> dataDirs)
    : m_files(files), m_configHome(std::move(configHome)), m_dataDirs(std::move(dataDirs))
{
}

std::string PlasmaNotifyrc::path() const
{
    return m_configHome + "/" + kFile;
}

std::optional<std::string> PlasmaNotifyrc::read() const
{
    return m_files.readWholeFile(path(), kMaxBytes);
}

bool PlasmaNotifyrc::present()
{
    return m_files.isFile(path()) || m_files.isFile(m_configHome + "/plasmashellrc");
}

// The path of the sound the event plays, empty when it plays none. Action and Sound are looked up
// separately: a user file that sets only Action still takes Sound from the system's file.
std::string PlasmaNotifyrc::playedBy(std::string_view user, const char *group) const
{
    std::optional<std::string> action = KConfigRawValue(user, group, "Action");
    std::optional<std::string> sound = KConfigRawValue(user, group, "Sound");
    for (const std::string &dir : m_dataDirs) {
        if (action && sound)
            break;
        for (const char *folder : {"/knotifications6/", "/knotifications5/"}) {
            const std::optional<std::string> system =
                m_files.readWholeFile(dir + folder + kFile, kMaxBytes);
            if (!system)
                continue;
            if (!action)
                action = KConfigRawValue(*system, group, "Action");
            if (!sound)
                sound = KConfigRawValue(*system, group, "Sound");
            // The first readable file settles this data folder: the knotifications5 file is read
            // only when the knotifications6 one cannot be. A key still lacking is sought in the
            // next data folder.
            break;
        }
    }
    if (!action || !sound || !HoldsSound(KConfigUnescape(Trim(*action))))
        return {};
    // Trimming comes before unescaping, so that a blank written as "\s" survives as part of the
    // path.
    return KConfigUnescape(Trim(*sound));
}

DesktopSoundsInUse PlasmaNotifyrc::inUse()
{
    // A missing or unreadable user file counts as empty, which leaves the answer to the system's
    // files.
    const std::string user = read().value_or("");
    return {playedBy(user, GroupOf(SoundEvent::Start)), playedBy(user, GroupOf(SoundEvent::Exit))};
}

// An entry already in kept is never overwritten: on a second call the file holds this program's
// own values, and recording those would lose the user's.
void PlasmaNotifyrc::set(SoundEvent event, const std::string &path, SoundKept &kept)
{
    const bool existed = m_files.exists(this->path());
    // A missing file starts as an empty text. One that exists but is unreadable or over kMaxBytes
    // gives nothing, and the return comes before kept is touched.
    std::optional<std::string> text = existed ? read() : std::string();
    if (!text)
        return; // not a file that can be read whole: left alone
    if (kept.find("file") == kept.end())
        kept["file"] = existed ? "1" : "0";
    const char *group = GroupOf(event);
    const std::string groupKey = std::string("group/") + group;
    if (kept.find(groupKey) == kept.end())
        kept[groupKey] = FindGroup(SplitLines(*text), group).found ? "1" : "0";
    // Must be noted before the edit, while the text still lacks its final line feed; restore()
    // cannot tell afterwards whose it was.
    if (kept.find("newline-added") == kept.end() && !text->empty() && text->back() != '\n' &&
        !FindGroup(SplitLines(*text), group).found)
        kept["newline-added"] = "1";

    // An empty path silences the event with an empty Action and leaves the Sound line alone.
    // Otherwise Action becomes exactly "Sound", dropping other actions in the list until
    // restore().
    std::vector<std::pair<const char *, std::string>> values{
        {"Action", path.empty() ? std::string() : std::string("Sound")}};
    if (!path.empty())
        values.emplace_back("Sound", KConfigEscape(path));
    std::string edited = *text;
    for (const auto &[key, raw] : values) {
        const std::string k = KeptKey(group, key);
        if (kept.find(k) == kept.end()) {
            const std::optional<std::string> before = KConfigRawValue(edited, group, key);
            kept[k] = before ? kSet + *before : kUnset;
        }
        edited = KConfigWithRawValue(edited, group, key, raw);
    }
    if (edited != *text)
        m_files.writeFileAtomic(this->path(), edited);
}

void PlasmaNotifyrc::restore(const SoundKept &kept)
{
    const auto file = kept.find("file");
    // set() records "file" before anything else, so without it there is nothing to undo.
    if (file == kept.end())
        return;
    std::optional<std::string> text = read();
    if (!text)
        return;
    std::string edited = *text;
    for (const char *group : {GroupOf(SoundEvent::Start), GroupOf(SoundEvent::Exit)}) {
        for (const char *key : {"Action", "Sound"}) {
            const auto it = kept.find(KeptKey(group, key));
            if (it == kept.end())
                continue;
            // "=/a.ogg" gives back "/a.ogg" and "=" an empty value; "-" gives nothing, which
            // removes the line.
            const std::optional<std::string> raw =
                it->second.empty() || it->second[0] != kSet
                    ? std::nullopt
                    : std::optional<std::string>(it->second.substr(1));
            edited = KConfigWithRawValue(edited, group, key, raw);
        }
        const auto groupFound = kept.find(std::string("group/") + group);
        // Runs once both keys are undone, since the group is empty only then. Lines added to it by
        // others meanwhile keep it in place.
        if (groupFound != kept.end() && groupFound->second == "0")
            edited = KConfigWithoutEmptyGroup(edited, group);
    }
    // Takes back the line end set() gave the last line, both bytes of it in a "\r\n" file, but
    // only if the undoing above changed something.
    if (kept.count("newline-added") && !edited.empty() && edited.back() == '\n' &&
        edited != *text) {
        edited.pop_back();
        if (!edited.empty() && edited.back() == '\r')
            edited.pop_back();
    }
    // A file that set() created goes away only when nothing is left in it; with other content it
    // stays and is written like any other.
    if (file->second == "0" && edited.empty()) {
        m_files.removeFile(path());
        return;
    }
    if (edited != *text)
        m_files.writeFileAtomic(path(), edited);
}
