/*
 * Changes the desktop's sounds through a list of backends and keeps a text record of what each one
 * had before, so that it can be undone later. A change reads the record, lets each present backend
 * set its sounds and add to its own group, and stores the record again after each backend.
 * Restoring walks the same groups the other way and drops each one once it is put back. The record
 * lives only in its file, not in the object, so every operation starts by reading it.
 */
#include "platform/linux/linuxdesktopsounds.h"

#include "platform/filesystem.h"
#include "platform/linux/cinnamonsounds.h"
#include "platform/linux/plasmanotifyrc.h"
#include "platform/linux/soundtheme.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr std::size_t kMaxKeptBytes = 64 * 1024;

} // namespace

std::string FormatKeptSounds(const std::map<std::string, SoundKept> &kept)
{
    std::string text;
    for (const auto &[backend, values] : kept) {
        // Empty groups are left out, so a record holding only empty groups gives an empty text,
        // which writeKept takes as the order to remove the file.
        if (values.empty())
            continue;
        text += "[" + backend + "]\n";
        for (const auto &[key, value] : values)
            text += key + "=" + KConfigEscape(value) + "\n";
    }
    return text;
}

std::map<std::string, SoundKept> ParseKeptSounds(std::string_view text)
{
    std::map<std::string, SoundKept> kept;
    // Points into the map. It stays valid while further groups are added, because std::map does
    // not move its elements.
    SoundKept *group = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, (nl == std::string_view::npos ? text.size() : nl) - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            group = &kept[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        const std::size_t eq = line.find('=');
        // The line is split at its first "=", so "a=b=c" gives the key "a" and the value "b=c".
        // Lines before the first group header, without "=" or with nothing before it are dropped.
        if (group && eq != std::string_view::npos && eq > 0)
            (*group)[std::string(line.substr(0, eq))] = KConfigUnescape(line.substr(eq + 1));
    }
    return kept;
}

LinuxDesktopSounds::LinuxDesktopSounds(FileSystem &files, std::string keptPath,
                                       std::vector<std::unique_ptr<DesktopSoundBackend>> backends,
                                       std::string runningDesktop)
    : m_files(files), m_keptPath(std::move(keptPath)), m_backends(std::move(backends)),
      m_runningDesktop(std::move(runningDesktop))
{
}

LinuxDesktopSounds::Kept LinuxDesktopSounds::readKept() const
{
    const std::optional<std::string> text = m_files.readWholeFile(m_keptPath, kMaxKeptBytes);
    return text ? ParseKeptSounds(*text) : Kept();
}

void LinuxDesktopSounds::writeKept(const Kept &kept)
{
    const std::string text = FormatKeptSounds(kept);
    if (text.empty()) {
        if (m_files.exists(m_keptPath))
            m_files.removeFile(m_keptPath);
        return;
    }
    const std::size_t slash = m_keptPath.rfind('/');
    if (slash != std::string::npos && slash > 0)
        m_files.makeDirectories(m_keptPath.substr(0, slash));
    m_files.writeFileAtomic(m_keptPath, text);
}

std::optional<DesktopSoundsInUse> LinuxDesktopSounds::inUse()
{
    DesktopSoundBackend *chosen = nullptr;
    // The running desktop's backend wins wherever it stands in the list, but only when it is
    // present. Otherwise the next loop takes the first present one, as chosen then stops further
    // picks.
    for (const auto &backend : m_backends) {
        if (backend->name() == m_runningDesktop && backend->present())
            chosen = backend.get();
    }
    for (const auto &backend : m_backends) {
        if (!chosen && backend->present())
            chosen = backend.get();
    }
    if (!chosen)
        return std::nullopt;
    return chosen->inUse();
}

void LinuxDesktopSounds::change(const std::vector<std::pair<SoundEvent, std::string>> &sounds)
{
    Kept kept = readKept();
    for (const auto &backend : m_backends) {
        if (!backend->present())
            continue;
        // A reference into kept, so what the backend records here is part of what writeKept stores
        // below. A backend that records nothing leaves an empty group, which is not written.
        SoundKept &mine = kept[backend->name()];
        for (const auto &[event, path] : sounds)
            backend->set(event, path, mine);
        // Written after each backend: a later one that fails leaves the record of the others.
        writeKept(kept);
    }
}

void LinuxDesktopSounds::replace(const std::string &exitPath)
{
    change({{SoundEvent::Start, std::string()}, {SoundEvent::Exit, exitPath}});
}

void LinuxDesktopSounds::setExitSound(const std::string &exitPath)
{
    change({{SoundEvent::Exit, exitPath}});
}

void LinuxDesktopSounds::restore()
{
    Kept kept = readKept();
    for (const auto &backend : m_backends) {
        const auto it = kept.find(backend->name());
        if (it == kept.end())
            continue;
        // The group is erased and the file rewritten only after the backend has restored, so if a
        // restore throws, its record and those of the backends after it are still there for
        // another try.
        backend->restore(it->second);
        kept.erase(it);
        writeKept(kept);
    }
}

std::unique_ptr<DesktopSounds> MakeLinuxDesktopSounds(FileSystem &files,
                                                      const std::string &keptPath,
                                                      const std::string &dataHome,
                                                      const std::string &configHome)
{
    const std::vector<std::string> dataDirs = XdgDataDirs();
    std::vector<std::unique_ptr<DesktopSoundBackend>> backends;
    backends.push_back(
        std::make_unique<SoundThemeSounds>(files, dataHome, dataDirs, &DesktopSoundThemeName));
    backends.push_back(std::make_unique<PlasmaNotifyrc>(files, configHome, dataDirs));
    backends.push_back(std::make_unique<CinnamonSounds>());
    const char *desktop = std::getenv("XDG_CURRENT_DESKTOP");
    const std::string current = desktop ? desktop : "";
    // The variable can hold several names separated by colons, such as "X-Cinnamon", hence the
    // search for a part of it. The results are compared with the backends' name(), so they must
    // match those exactly.
    const std::string running = current.find("KDE") != std::string::npos        ? "plasma"
                                : current.find("Cinnamon") != std::string::npos ? "cinnamon"
                                                                                : "sound-theme";
    return std::make_unique<LinuxDesktopSounds>(files, keptPath, std::move(backends), running);
}
