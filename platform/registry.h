#pragma once
// The registry service: typed values under keys of the current user's hive, with the accessor
// habits of a classic registry wrapper. A key is opened (optionally created) and becomes the
// current key; values are then read and written in it until it is closed. Key and value names
// compare case-insensitively. The empty value name is the key's default (unnamed) value.
// Texts are UTF-8. Reading a value of the wrong type, or one that does not exist, and a write
// that cannot be stored raise RegistryError.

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
};
