#pragma once
// Sets (or, for nullptr, unsets) an environment variable for the life of the object, then puts
// back what it held before.

#include <cstdlib>
#include <optional>
#include <string>

class EnvVar {
  public:
    EnvVar(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    EnvVar(const EnvVar &) = delete;
    EnvVar &operator=(const EnvVar &) = delete;

  private:
    const char *m_name;
    std::optional<std::string> m_old;
};
