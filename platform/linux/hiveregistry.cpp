#include "platform/linux/hiveregistry.h"

#include "core/paths.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "platform/linux/xdgbase.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace {

const char kRoot[] = "HKEY_CURRENT_USER";
constexpr int kLockTimeoutMs = 5000;
constexpr long long kNanosecondsPerSecond = 1000000000;
constexpr long long kNanosecondsPerMillisecond = 1000000;
// The longest wait for the file system's clock to pass a write's time (one tick is a few ms).
constexpr long long kMaxClockWaitNanoseconds = 50 * kNanosecondsPerMillisecond;

long long Nanoseconds(time_t seconds, long fraction)
{
    return static_cast<long long>(seconds) * kNanosecondsPerSecond + fraction;
}

std::string FullPath(const std::string &key)
{
    return key.empty() || key[0] != '\\' ? std::string(kRoot) + "\\" + key : kRoot + key;
}

LocalTime LocalNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime now;
    now.sec = tm.tm_sec;
    now.min = tm.tm_min;
    now.hour = tm.tm_hour;
    now.mday = tm.tm_mday;
    now.mon = tm.tm_mon;
    now.year = tm.tm_year;
    return now;
}

} // namespace

HiveRegistry::HiveRegistry(FileSystem &files, std::string hivePath)
    : m_files(files), m_path(std::move(hivePath))
{
}

std::string HiveRegistry::defaultPath()
{
    return XdgBaseFolder(XdgBase::Config) + "/Vanto/HKCU.reg";
}

std::optional<HiveRegistry::FileIdentity> HiveRegistry::identity() const
{
    struct stat st;
    if (stat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

std::optional<HiveRegistry::FileIdentity> HiveRegistry::writtenIdentity() const
{
    const std::optional<FileIdentity> written = identity();
    // Whole milliseconds (or coarser) mean a file system whose clock may not move for longer than
    // is worth waiting: such a file is known only once it has settled.
    if (!written || written->modifiedNanoseconds % kNanosecondsPerMillisecond == 0)
        return std::nullopt;
    timespec tick{};
    timespec now{};
    clock_getres(CLOCK_REALTIME_COARSE, &tick);
    clock_gettime(CLOCK_REALTIME, &now);
    // File times come from the kernel's coarse clock: a change made more than one of its ticks
    // after the write's time gets a later time.
    const long long passed = Nanoseconds(written->modifiedSeconds, written->modifiedNanoseconds) +
                             Nanoseconds(tick.tv_sec, tick.tv_nsec);
    const long long wait = passed - Nanoseconds(now.tv_sec, now.tv_nsec);
    if (wait > kMaxClockWaitNanoseconds)
        return std::nullopt; // a file time ahead of this clock: not a clock to wait for
    if (wait > 0) {
        timespec pause{static_cast<time_t>(wait / kNanosecondsPerSecond),
                       static_cast<long>(wait % kNanosecondsPerSecond)};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    // A change made meanwhile would show here, or (in the write's own tick) not at all: then the
    // identity is no longer the one written, or is not to be trusted, so it is not kept.
    return identity() == written ? written : std::nullopt;
}

bool HiveRegistry::load(bool reread)
{
    // Taken before the read: a file replaced meanwhile shows another identity next time.
    const std::optional<FileIdentity> current = identity();
    if (!reread && m_snapshot && current && m_snapshot->identity == current)
        return true;
    if (!m_files.exists(m_path)) {
        m_snapshot = Snapshot{std::make_shared<const std::string>(), HiveParseResult{}, {}};
        return true;
    }
    std::optional<std::string> read = m_files.readWholeFile(m_path, kMaxHiveBytes);
    if (!read) {
        m_snapshot.reset();
        return false;
    }
    if (!m_snapshot || *m_snapshot->bytes != *read) {
        auto bytes = std::make_shared<const std::string>(std::move(*read));
        HiveParseResult parsed = ParseHive(bytes);
        m_snapshot = Snapshot{std::move(bytes), std::move(parsed), {}};
    }
    // A file modified within the last kSettledSeconds may change again within the same tick of
    // the file system's clock, keeping its identity: only a settled file is known by it.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = current && now.tv_sec - current->modifiedSeconds >= kSettledSeconds;
    m_snapshot->identity = settled ? current : std::nullopt;
    return true;
}

template <typename Change> bool HiveRegistry::modify(Change change)
{
    const std::string folder = ParentFolder(m_path);
    if (!m_files.makeDirectories(folder))
        return false;
    const std::unique_ptr<FileLock> lock = m_files.lockExclusive(folder, kLockTimeoutMs);
    if (!lock || !load(true))
        return false;
    if (m_snapshot->parsed.badLines > 0) {
        // Keep the damaged file as it was before its unreadable lines are dropped.
        const LocalTime now = LocalNow();
        std::string copy = DamagedCopyPath(m_path, now, 1);
        for (int n = 2; m_files.exists(copy); ++n)
            copy = DamagedCopyPath(m_path, now, n);
        if (!m_files.copyFile(m_path, copy, true))
            return false;
    }
    change(m_snapshot->parsed.hive);
    auto printed = std::make_shared<const std::string>(PrintHive(m_snapshot->parsed.hive));
    if (!m_files.writeFileAtomic(m_path, *printed)) {
        // The change is not in the file: forget it.
        m_snapshot.reset();
        load(true);
        return false;
    }
    m_snapshot->bytes = std::move(printed);
    m_snapshot->parsed.badLines = 0;
    m_snapshot->identity = writtenIdentity();
    return true;
}

bool HiveRegistry::openKey(const std::string &key, bool canCreate)
{
    return openPath(FullPath(key), canCreate);
}

bool HiveRegistry::openPath(const std::string &path, bool canCreate)
{
    m_current.reset();
    const bool usable = load(false);
    const bool grouped = m_groupDepth > 0;
    const bool storedByGroup =
        std::any_of(m_group.begin(), m_group.end(), [&](const GroupedOpening &o) {
            return (o.create || !o.values.empty()) && HiveNamesEqual(o.path, path);
        });
    const bool inFile = usable && m_snapshot->parsed.hive.findKey(path);
    if (inFile || (usable && storedByGroup)) {
        if (grouped)
            m_group.push_back(GroupedOpening{path, !inFile, !inFile && canCreate, {}});
        m_current = path;
        return true;
    }
    if (!canCreate)
        return false;
    if (grouped)
        m_group.push_back(GroupedOpening{path, true, true, {}});
    else if (usable && !modify([&](Hive &hive) { hive.addKey(path); }))
        return false;
    // An unusable file opens as an empty key, so that its writes fail as refused ones.
    m_current = path;
    return true;
}

void HiveRegistry::closeKey()
{
    m_current.reset();
}

const HiveValue *HiveRegistry::find(const std::string &name) const
{
    if (!m_current)
        return nullptr;
    for (auto opening = m_group.rbegin(); opening != m_group.rend(); ++opening) {
        if (!HiveNamesEqual(opening->path, *m_current))
            continue;
        for (auto v = opening->values.rbegin(); v != opening->values.rend(); ++v)
            if (HiveNamesEqual(v->name, name))
                return &*v;
    }
    if (!m_snapshot)
        return nullptr;
    const HiveKey *key = m_snapshot->parsed.hive.findKey(*m_current);
    return key ? key->find(name) : nullptr;
}

bool HiveRegistry::valueExists(const std::string &name) const
{
    return find(name) != nullptr;
}

const HiveValue &HiveRegistry::valueOf(const std::string &name) const
{
    const HiveValue *v = find(name);
    if (!v)
        throw RegistryError("レジストリ値 '" + name + "' を読み込めません。");
    return *v;
}

std::int32_t HiveRegistry::readInteger(const std::string &name) const
{
    const HiveValue &v = valueOf(name);
    if (v.type != HiveValue::Type::Dword)
        throw RegistryError("レジストリ値 '" + name + "' のデータ型が正しくありません。");
    return v.dword;
}

std::string HiveRegistry::readString(const std::string &name) const
{
    const HiveValue &v = valueOf(name);
    if (v.type != HiveValue::Type::String)
        throw RegistryError("レジストリ値 '" + name + "' のデータ型が正しくありません。");
    return v.text;
}

void HiveRegistry::write(const HiveValue &value)
{
    if (!m_current)
        throw RegistryError("レジストリキーが開かれていません。");
    if (m_groupDepth > 0) {
        // A key opened before the group began gets its opening here.
        if (m_group.empty() || !HiveNamesEqual(m_group.back().path, *m_current))
            m_group.push_back(GroupedOpening{*m_current, false, false, {}});
        m_group.back().values.push_back(value);
        return;
    }
    const std::string path = *m_current;
    if (!modify([&](Hive &hive) { hive.addKey(path).set(value); }))
        throw RegistryError("レジストリ値 '" + value.name + "' を書き込めません。");
}

void HiveRegistry::writeInteger(const std::string &name, std::int32_t value)
{
    HiveValue v;
    v.name = name;
    v.type = HiveValue::Type::Dword;
    v.dword = value;
    write(v);
}

void HiveRegistry::writeString(const std::string &name, const std::string &value)
{
    HiveValue v;
    v.name = name;
    v.type = HiveValue::Type::String;
    v.text = value;
    write(v);
}

void HiveRegistry::beginWrites()
{
    ++m_groupDepth;
}

void HiveRegistry::commitWrites()
{
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    std::vector<GroupedOpening> openings;
    openings.swap(m_group);
    const auto stores = [](const GroupedOpening &o) { return o.create || !o.values.empty(); };
    if (std::none_of(openings.begin(), openings.end(), stores))
        return;
    const bool stored = modify([&](Hive &hive) {
        for (const GroupedOpening &o : openings) {
            if (!stores(o))
                continue;
            HiveKey &key = hive.addKey(o.path);
            for (const HiveValue &v : o.values)
                key.set(v);
        }
    });
    if (!stored)
        storeSeparately(openings);
}

void HiveRegistry::storeSeparately(const std::vector<GroupedOpening> &openings)
{
    const std::optional<std::string> current = m_current;
    std::optional<RegistryError> refused;
    for (const GroupedOpening &o : openings) {
        if (o.reopen) {
            if (!openPath(o.path, o.create))
                continue;
        } else {
            m_current = o.path;
        }
        for (const HiveValue &v : o.values) {
            try {
                write(v);
            } catch (const RegistryError &e) {
                if (!refused)
                    refused = e;
                break;
            }
        }
    }
    m_current = current;
    if (refused)
        throw *refused;
}
