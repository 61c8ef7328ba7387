#include "platform/linux/cinnamonsounds.h"

#include "platform/linux/gsettingsvalue.h"

#include <gio/gio.h>

#include <memory>

namespace {

constexpr char kSchema[] = "org.cinnamon.sounds";
constexpr const char *kKeys[] = {"login-enabled", "login-file", "logout-enabled", "logout-file"};
// The kept value of a key the user had not set: its default applies.
constexpr char kUnset[] = "-";

struct Unref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
using Settings = std::unique_ptr<GSettings, Unref>;

GSettingsSchema *LookUpSchema(const char *id)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    return source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr;
}

// The schema's settings when it is installed with every key in keys.
Settings Open(const char *id, std::initializer_list<const char *> keys)
{
    GSettingsSchema *schema = LookUpSchema(id);
    if (!schema)
        return nullptr;
    bool complete = true;
    for (const char *key : keys)
        complete = complete && g_settings_schema_has_key(schema, key);
    Settings settings(complete ? g_settings_new_full(schema, nullptr, nullptr) : nullptr);
    g_settings_schema_unref(schema);
    return settings;
}

Settings OpenCinnamon()
{
    return Open(kSchema, {kKeys[0], kKeys[1], kKeys[2], kKeys[3]});
}

const char *EnabledKey(SoundEvent event)
{
    return event == SoundEvent::Start ? "login-enabled" : "logout-enabled";
}

const char *FileKey(SoundEvent event)
{
    return event == SoundEvent::Start ? "login-file" : "logout-file";
}

std::string StringOf(GSettings *settings, const char *key)
{
    gchar *value = g_settings_get_string(settings, key);
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

// The user's own value of key in GVariant text, or kUnset.
std::string UserValue(GSettings *settings, const char *key)
{
    GVariant *value = g_settings_get_user_value(settings, key);
    if (!value)
        return kUnset;
    gchar *text = g_variant_print(value, TRUE);
    std::string printed = text;
    g_free(text);
    g_variant_unref(value);
    return printed;
}

void Keep(GSettings *settings, SoundKept &kept, const char *key)
{
    if (kept.find(key) == kept.end())
        kept[key] = UserValue(settings, key);
}

} // namespace

std::optional<std::string> GSettingsString(const char *schema, const char *key)
{
    Settings settings = Open(schema, {key});
    if (!settings)
        return std::nullopt;
    GVariant *value = g_settings_get_value(settings.get(), key);
    std::optional<std::string> text;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
        text = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    return text;
}

bool CinnamonSounds::present()
{
    return OpenCinnamon() != nullptr;
}

DesktopSoundsInUse CinnamonSounds::inUse()
{
    DesktopSoundsInUse sounds;
    Settings settings = OpenCinnamon();
    if (!settings)
        return sounds;
    for (const auto &[event, sound] :
         {std::pair{SoundEvent::Start, &sounds.start}, std::pair{SoundEvent::Exit, &sounds.exit}}) {
        if (g_settings_get_boolean(settings.get(), EnabledKey(event)))
            *sound = StringOf(settings.get(), FileKey(event));
    }
    return sounds;
}

void CinnamonSounds::set(SoundEvent event, const std::string &path, SoundKept &kept)
{
    Settings settings = OpenCinnamon();
    if (!settings)
        return;
    Keep(settings.get(), kept, EnabledKey(event));
    if (!path.empty()) {
        Keep(settings.get(), kept, FileKey(event));
        g_settings_set_string(settings.get(), FileKey(event), path.c_str());
    }
    g_settings_set_boolean(settings.get(), EnabledKey(event), !path.empty());
    g_settings_sync();
}

void CinnamonSounds::restore(const SoundKept &kept)
{
    Settings settings = OpenCinnamon();
    if (!settings)
        return;
    GSettingsSchema *schema = nullptr;
    g_object_get(settings.get(), "settings-schema", &schema, nullptr);
    for (const char *key : kKeys) {
        const auto it = kept.find(key);
        if (it == kept.end())
            continue;
        if (it->second == kUnset) {
            g_settings_reset(settings.get(), key);
            continue;
        }
        GSettingsSchemaKey *schemaKey = g_settings_schema_get_key(schema, key);
        GVariant *value = g_variant_parse(g_settings_schema_key_get_value_type(schemaKey),
                                          it->second.c_str(), nullptr, nullptr, nullptr);
        g_settings_schema_key_unref(schemaKey);
        if (value)
            g_settings_set_value(settings.get(), key, value); // takes the floating reference
    }
    g_settings_schema_unref(schema);
    g_settings_sync();
}
