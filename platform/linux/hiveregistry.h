#pragma once
// The registry service kept in a hive file (see hive.h), by default
// $XDG_CONFIG_HOME/Vanto/HKCU.reg. Every write locks the file's folder, reads the file as it
// is now, changes the one value and replaces the file atomically, so processes writing different
// values at the same time all keep theirs (last writer wins per value). A file with lines that
// cannot be understood is copied beside itself as "<file>.damaged-<date>" before it is first
// rewritten; the values on its good lines are kept.

#include "platform/linux/hive.h"
#include "platform/registry.h"

#include <optional>

class FileSystem;

class HiveRegistry : public Registry {
public:
    HiveRegistry(FileSystem &files, std::string hivePath);

    // The default hive path of the current user.
    static std::string defaultPath();

    bool openKey(const std::string &key, bool canCreate) override;
    void closeKey() override;
    bool valueExists(const std::string &name) const override;
    std::int32_t readInteger(const std::string &name) const override;
    std::string readString(const std::string &name) const override;
    void writeInteger(const std::string &name, std::int32_t value) override;
    void writeString(const std::string &name, const std::string &value) override;

private:
    // The file as it is now; nullopt when it exists but cannot be read.
    std::optional<HiveParseResult> load() const;
    // Applies change to the current file under the lock and stores it; false when it cannot.
    template <typename Change> bool modify(Change change);
    const HiveValue &valueOf(const std::string &name) const;
    void write(const HiveValue &value);

    FileSystem &m_files;
    std::string m_path;
    std::optional<HiveKey> m_current; // snapshot of the open key
};
