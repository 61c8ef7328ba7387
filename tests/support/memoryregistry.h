#pragma once
// A registry kept in memory, with the same rules as the real one: case-insensitive names, typed
// values, RegistryError on a wrong type or a missing value. Tests fill and inspect `keys`
// directly; `writes` records every write in order as "name", and `stores` counts the times the
// store was written: once for every write and created key outside a group of writes, once for a
// whole group. In a group, a refused write raises at commitWrites, as the real one's do.

#include "platform/registry.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class MemoryRegistry : public Registry {
  public:
    using Value = std::variant<std::int32_t, std::string>;
    struct CaseLess {
        bool operator()(const std::string &a, const std::string &b) const
        {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](char x, char y) { return lower(x) < lower(y); });
        }
    };
    using Key = std::map<std::string, Value, CaseLess>;

    std::map<std::string, Key, CaseLess> keys;
    std::vector<std::string> writes;
    int stores = 0;
    bool refuseCreate = false; // openKey(..., true) fails for a missing key
    bool refuseWrites = false; // every write raises RegistryError and no key is created, as on a
                               // full disk

    bool openKey(const std::string &key, bool canCreate) override
    {
        m_open.clear();
        if (!keys.count(key)) {
            // A key that cannot be stored is not made, as in a store whose writes are refused.
            if (!canCreate || refuseCreate || (refuseWrites && m_groupDepth == 0))
                return false;
            keys[key];
            stored();
        }
        m_open = key;
        m_openingRefused = false;
        return true;
    }
    void closeKey() override { m_open.clear(); }
    void beginWrites() override { ++m_groupDepth; }
    void commitWrites() override
    {
        if (m_groupDepth == 0 || --m_groupDepth > 0)
            return;
        if (m_groupStored)
            ++stores;
        m_groupStored = false;
        if (m_refused) {
            const RegistryError refused = *m_refused;
            m_refused.reset();
            throw refused;
        }
    }
    bool valueExists(const std::string &name) const override
    {
        return !m_open.empty() && keys.at(m_open).count(name) > 0;
    }
    std::int32_t readInteger(const std::string &name) const override
    {
        const Value &v = value(name);
        if (!std::holds_alternative<std::int32_t>(v))
            throw RegistryError("wrong type: " + name);
        return std::get<std::int32_t>(v);
    }
    std::string readString(const std::string &name) const override
    {
        const Value &v = value(name);
        if (!std::holds_alternative<std::string>(v))
            throw RegistryError("wrong type: " + name);
        return std::get<std::string>(v);
    }
    void writeInteger(const std::string &name, std::int32_t v) override { write(name, v); }
    void writeString(const std::string &name, const std::string &v) override { write(name, v); }

    // The value or nullptr, for assertions.
    const Value *get(const std::string &key, const std::string &name) const
    {
        auto k = keys.find(key);
        if (k == keys.end())
            return nullptr;
        auto v = k->second.find(name);
        return v == k->second.end() ? nullptr : &v->second;
    }

  private:
    static char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
    const Value &value(const std::string &name) const
    {
        if (!valueExists(name))
            throw RegistryError("missing: " + name);
        return keys.at(m_open).at(name);
    }
    void write(const std::string &name, const Value &v)
    {
        if (m_open.empty())
            throw RegistryError("no key open");
        if (m_groupDepth > 0 && m_openingRefused)
            return; // the caller would not have gone on after the refused write
        if (refuseWrites) {
            if (m_groupDepth == 0)
                throw RegistryError("cannot store: " + name);
            m_openingRefused = true;
            if (!m_refused)
                m_refused = RegistryError("cannot store: " + name);
            return;
        }
        keys[m_open][name] = v;
        writes.push_back(name);
        stored();
    }
    void stored()
    {
        if (m_groupDepth > 0)
            m_groupStored = true;
        else
            ++stores;
    }
    std::string m_open;
    int m_groupDepth = 0;
    bool m_groupStored = false;
    bool m_openingRefused = false;
    std::optional<RegistryError> m_refused;
};
