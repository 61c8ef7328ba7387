#pragma once
// GSettings as the desktop sound backends use it. A schema counts only when the default schema
// source (the installed schemas, or those of $GSETTINGS_SCHEMA_DIR) holds it with the key asked
// for: a desktop whose schema is not installed is absent, and nothing is read or written for it.

#include <optional>
#include <string>

// The string key of schema; nothing when the schema or the key is not installed, or the key is
// not a string.
std::optional<std::string> GSettingsString(const char *schema, const char *key);
