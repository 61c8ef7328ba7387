#pragma once
// The registry service kept in a hive file (see hive.h), by default
// $XDG_CONFIG_HOME/Vanto/HKCU.reg. Every write locks the file's folder, reads the file as it
// is now, changes the one value and replaces the file atomically, so processes writing different
// values at the same time all keep theirs (last writer wins per value). A file with lines that
// cannot be understood is copied beside itself as "<file>.damaged-<date>" before it is first
// rewritten; the values on its good lines are kept.
//
// The file is read and written by the file service's rules (filesystem.h). It is read whole or
// not at all: anything but a regular file (a named pipe, a device), a file that cannot be read, a
// file over kMaxHiveBytes and a symbolic link not to be followed (another user's, or to another
// user's file) are unusable. An unusable hive is never written: opening a key without creation
// fails, opening one with creation gives an empty key, and every write raises RegistryError, as
// on a full disk. A hive marked read-only by its owner, or another user's, is read as usual but
// every write raises RegistryError too; a hive with a second hard link is written in place, so
// that both names keep the settings.
//
// The parsed file is kept between calls and parsed again only when the file's bytes have
// changed, so a window that opens keys and writes values one after another parses the file once.
// Every write reads the file again under the lock; opening a key reads it again unless it is
// still the same file (device, inode, size, modification time) as the one read or written last
// and that identity is one no later change can keep: read at least kSettledSeconds after the
// file was last modified, or written here and kept until the file system's clock had moved past
// the write's time. So a rewrite within the file system's timestamp granularity is never missed.
//
// A group of writes (beginWrites .. commitWrites) is one such write: the file locked, read again
// once, every written value merged over it in order, the file replaced once. A group that cannot
// be stored so is stored as its separate writes (registry.h), so that the file ends up as it would
// without the group.

#include "platform/linux/hive.h"
#include "platform/registry.h"

#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class FileSystem;

class HiveRegistry : public Registry {
  public:
    // Large enough for a whole user branch exported by Registry Editor in UTF-16 (tens of MB),
    // small enough that reading and parsing it stays within a second or two and a few hundred MB.
    static constexpr std::size_t kMaxHiveBytes = 64 * 1024 * 1024;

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
    void beginWrites() override;
    void commitWrites() override;

  private:
    static constexpr long kSettledSeconds = 2;
    struct FileIdentity {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t modifiedSeconds;
        long modifiedNanoseconds;
        bool operator==(const FileIdentity &o) const
        {
            return device == o.device && inode == o.inode && size == o.size &&
                   modifiedSeconds == o.modifiedSeconds &&
                   modifiedNanoseconds == o.modifiedNanoseconds;
        }
    };
    struct Snapshot {
        std::shared_ptr<const std::string> bytes; // the file as read or written last
        HiveParseResult parsed;
        std::optional<FileIdentity> identity; // set when bytes were read from a settled file
    };
    // One opening of a key in a group of writes, and what was written there.
    struct GroupedOpening {
        std::string path;
        // Opened in a key the file does not hold (yet): stored separately, the opening is an
        // openKey(path, create) again; otherwise the key is there and its writes go to it.
        bool reopen;
        bool create; // reopened with creation

        std::vector<HiveValue> values;
    };
    // The file's identity when it is a regular file.
    std::optional<FileIdentity> identity() const;
    // The identity of the file just written here, once no later change can keep it (the file
    // system's clock has moved past its modification time); nullopt when that cannot be had.
    std::optional<FileIdentity> writtenIdentity() const;
    // Brings m_snapshot up to the file as it is now, reading it again when reread is true or its
    // identity changed; false when the file is unusable.
    bool load(bool reread);
    // Applies change to the current file under the lock and stores it; false when it cannot.
    template <typename Change> bool modify(Change change);
    const HiveValue *find(const std::string &name) const;
    const HiveValue &valueOf(const std::string &name) const;
    void write(const HiveValue &value);
    // openKey with the key's full path, "HKEY_CURRENT_USER\...".
    bool openPath(const std::string &path, bool canCreate);
    // Stores the openings of a group as separate openKey and write calls would have; the first
    // refused write's RegistryError afterwards.
    void storeSeparately(const std::vector<GroupedOpening> &openings);

    FileSystem &m_files;
    std::string m_path;
    std::optional<Snapshot> m_snapshot;
    std::optional<std::string> m_current; // path of the open key
    int m_groupDepth = 0;
    std::vector<GroupedOpening> m_group; // the writes kept back while m_groupDepth > 0
};
