#pragma once
// XSETTINGS, the settings that a desktop's settings daemon publishes to X clients: the owner of
// the selection "_XSETTINGS_S<screen>" holds them in its property "_XSETTINGS_SETTINGS".
//
// The property's format: a byte order (0 least significant byte first, 1 most), three unused
// bytes, a serial (CARD32) and the number of settings (CARD32); then per setting its type (CARD8:
// 0 integer, 1 string, 2 colour), an unused byte, the name's length (CARD16), the name padded to
// a multiple of 4, the serial of its last change (CARD32) and its value: an INT32; a length
// (CARD32) and the string padded to a multiple of 4; or four CARD16 (red, green, blue, alpha).

#include <optional>
#include <string>
#include <string_view>

// The string setting name of the property data; nothing when data holds no such string setting,
// or when it is cut short or malformed before it (the walk never reads outside data).
std::optional<std::string> XSettingsString(std::string_view data, std::string_view name);

// The string setting name published on the default screen of the X display in $DISPLAY; nothing
// without a display, an owner of the selection or such a setting. One connection of its own,
// closed before it returns.
std::optional<std::string> ReadXSettingsString(std::string_view name);
