#include "platform/linux/hiveregistry.h"

#include "core/paths.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "platform/linux/xdgbase.h"

#include <ctime>
#include <sys/stat.h>

namespace {

const char kRoot[] = "HKEY_CURRENT_USER";
constexpr int kLockTimeoutMs = 5000;

std::string fullPath(const std::string &key)
{
    return key.empty() || key[0] != '\\' ? std::string(kRoot) + "\\" + key : kRoot + key;
}

LocalTime localNow()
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

std::optional<HiveRegistry::FileIdentity> HiveRegistry::settledIdentity() const
{
    struct stat st;
    if (stat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_mtim.tv_sec < kSettledSeconds)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

bool HiveRegistry::load(bool reread)
{
    // Taken before the read: a file replaced meanwhile shows another identity next time.
    const std::optional<FileIdentity> identity = settledIdentity();
    if (!reread && m_snapshot && identity && m_snapshot->identity == identity)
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
    m_snapshot->identity = identity;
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
        const LocalTime now = localNow();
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
    m_snapshot->identity.reset();
    m_snapshot->parsed.badLines = 0;
    return true;
}

bool HiveRegistry::openKey(const std::string &key, bool canCreate)
{
    m_current.reset();
    const std::string path = fullPath(key);
    const bool usable = load(false);
    if (usable && m_snapshot->parsed.hive.findKey(path)) {
        m_current = path;
        return true;
    }
    if (!canCreate)
        return false;
    // An unusable file opens as an empty key, so that its writes fail as refused ones.
    if (usable && !modify([&](Hive &hive) { hive.addKey(path); }))
        return false;
    m_current = path;
    return true;
}

void HiveRegistry::closeKey()
{
    m_current.reset();
}

const HiveValue *HiveRegistry::find(const std::string &name) const
{
    if (!m_current || !m_snapshot)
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
