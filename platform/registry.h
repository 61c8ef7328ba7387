#pragma once
// The registry service: typed values under keys of the current user's hive, with the accessor
// habits of a classic registry wrapper. A key is opened (optionally created) and becomes the
// current key; values are then read and written in it until it is closed. Key and value names
// compare case-insensitively. The empty value name is the key's default (unnamed) value.
// Texts are UTF-8. Reading a value of the wrong type, or one that does not exist, and a write
// that cannot be stored raise RegistryError.
//
// Writes may be grouped (beginWrites .. commitWrites) so that a store kept in one file is
// rewritten once for the group instead of once for every value, with the same result.

#include <cstdint>
#include <stdexcept>
#include <string>

class RegistryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Registry {
  public:
    virtual ~Registry() = default;

    // key: path below HKEY_CURRENT_USER with backslashes, e.g. "\\Software\\Vanto\\MEL2-COUNTER".
    // Returns false when the key does not exist and canCreate is false, or cannot be created.
    // A store that can be neither read nor written opens with creation as an empty key whose
    // writes raise RegistryError, so that saving to it fails as a refused write does.
    virtual bool openKey(const std::string &key, bool canCreate) = 0;
    virtual void closeKey() = 0;
    // True only while a key is open and it holds a value of that name (of any type).
    virtual bool valueExists(const std::string &name) const = 0;
    virtual std::int32_t readInteger(const std::string &name) const = 0;
    virtual std::string readString(const std::string &name) const = 0;
    virtual void writeInteger(const std::string &name, std::int32_t value) = 0;
    virtual void writeString(const std::string &name, const std::string &value) = 0;

    // A group of writes: from beginWrites to its commitWrites, the writes and the keys that openKey
    // creates are kept back and stored together by commitWrites, one store of the whole group
    // that merges each written value over the store as it is then, as separate writes would.
    // Reads in the group see its writes. Groups nest; only the outermost commitWrites stores.
    // When the group cannot be stored whole, commitWrites stores it as the separate writes would
    // have been stored, in order: a key created only where its creation can be stored, and each
    // opening of a key keeping its writes up to the first one refused (the caller's code would
    // not have gone on writing there); then it raises the first refused write's RegistryError.
    // So a caller that stops at a refused write, or goes on with the next key, finds the store
    // holding exactly what it would hold without the group.
    virtual void beginWrites() = 0;
    virtual void commitWrites() = 0;
};

// The writes of a scope as one group (Registry::beginWrites). commit() stores them; a scope left
// without commit() (an exception) stores what it wrote so far, a refused write then being no
// error, as for the writes that ran before an exception without a group.
class RegistryWriteGroup {
  public:
    explicit RegistryWriteGroup(Registry &registry) : m_registry(registry)
    {
        m_registry.beginWrites();
    }
    RegistryWriteGroup(const RegistryWriteGroup &) = delete;
    RegistryWriteGroup &operator=(const RegistryWriteGroup &) = delete;
    ~RegistryWriteGroup()
    {
        if (!m_open)
            return;
        try {
            m_registry.commitWrites();
        } catch (...) {
            // Stored as far as it could be; the exception that ends the scope is the one to tell,
            // and nothing may leave a destructor.
        }
    }
    // Stores the group; RegistryError when a write was refused (Registry::commitWrites).
    void commit()
    {
        m_open = false;
        m_registry.commitWrites();
    }
    // Stores the group for a caller to whom a refused write is no error; false when one was.
    bool commitIfStorable()
    {
        try {
            commit();
            return true;
        } catch (const RegistryError &) {
            return false;
        }
    }

  private:
    Registry &m_registry;
    bool m_open = true;
};
