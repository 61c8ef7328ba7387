#include "platform/linux/hiveregistry.h"

#include "platform/filesystem.h"

#include <cstdlib>
#include <ctime>

namespace {

const char kRoot[] = "HKEY_CURRENT_USER";
constexpr std::size_t kMaxHiveBytes = 16 * 1024 * 1024;
constexpr int kLockTimeoutMs = 5000;

std::string fullPath(const std::string &key)
{
    return key.empty() || key[0] != '\\' ? std::string(kRoot) + "\\" + key : kRoot + key;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string timestamp()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

HiveRegistry::HiveRegistry(FileSystem &files, std::string hivePath)
    : m_files(files), m_path(std::move(hivePath))
{
}

std::string HiveRegistry::defaultPath()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char *home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.config";
    }
    return base + "/Vanto/HKCU.reg";
}

std::optional<HiveParseResult> HiveRegistry::load() const
{
    if (!m_files.exists(m_path))
        return HiveParseResult{};
    const std::optional<std::string> text = m_files.readFile(m_path, kMaxHiveBytes);
    if (!text)
        return std::nullopt;
    return ParseHive(*text);
}

template <typename Change> bool HiveRegistry::modify(Change change)
{
    const std::string folder = folderOf(m_path);
    if (!m_files.makeDirectories(folder))
        return false;
    const std::unique_ptr<FileLock> lock = m_files.lockExclusive(folder, kLockTimeoutMs);
    if (!lock)
        return false;
    std::optional<HiveParseResult> parsed = load();
    if (!parsed)
        return false;
    if (parsed->badLines > 0) {
        // Keep the damaged file as it was before its unreadable lines are dropped.
        const std::string stamp = timestamp();
        std::string copy = m_path + ".damaged-" + stamp;
        for (int n = 2; m_files.exists(copy); ++n)
            copy = m_path + ".damaged-" + stamp + "-" + std::to_string(n);
        if (!m_files.copyFile(m_path, copy, true))
            return false;
    }
    change(parsed->hive);
    return m_files.writeFileAtomic(m_path, PrintHive(parsed->hive));
}

bool HiveRegistry::openKey(const std::string &key, bool canCreate)
{
    m_current.reset();
    const std::string path = fullPath(key);
    std::optional<HiveParseResult> parsed = load();
    if (parsed) {
        if (const HiveKey *found = parsed->hive.findKey(path)) {
            m_current = *found;
            return true;
        }
    }
    if (!canCreate || !parsed)
        return false;
    HiveKey created{path, {}};
    const bool ok = modify([&](Hive &hive) { created = hive.addKey(path); });
    if (ok)
        m_current = created;
    return ok;
}

void HiveRegistry::closeKey()
{
    m_current.reset();
}

bool HiveRegistry::valueExists(const std::string &name) const
{
    return m_current && FindValue(*m_current, name) != nullptr;
}

const HiveValue &HiveRegistry::valueOf(const std::string &name) const
{
    const HiveValue *v = m_current ? FindValue(*m_current, name) : nullptr;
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
    const std::string path = m_current->path;
    HiveKey updated = *m_current;
    const bool ok = modify([&](Hive &hive) {
        HiveKey &key = hive.addKey(path);
        SetValue(key, value);
        updated = key;
    });
    if (!ok)
        throw RegistryError("レジストリ値 '" + value.name + "' を書き込めません。");
    m_current = updated;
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
