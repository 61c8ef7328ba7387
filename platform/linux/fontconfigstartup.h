#pragma once
// The font configuration, loaded for the toolkit before it first asks for a font.

#include <string>
#include <vector>

// Loads fontconfig's default configuration file (FONTCONFIG_FILE when set, else the system's
// fonts.conf, which includes the user's own settings) and makes it the current configuration, as
// fontconfig's own start does, without also reading the configuration templates that only
// configuration tools list. Of the installed fonts it lists only those of the families that
// fontconfig's rules make of families (the families the windows ask for, in their order): the
// toolkit lists every font of the current configuration once, at its first text, so a start with
// every installed font listed would grow with their number. A family that fontconfig's rules name
// for them (an alias, a fallback) is listed with them, so that every match and fallback among them
// is the one the full configuration makes; a font outside them is not seen by the process. The
// user's own rules apply, their choice and refusal of fonts included. With FC_DEBUG set,
// fontconfig's own start runs first, so that its debugging output is written. Leaves the start to
// fontconfig when loading fails or the configuration names no cache folder (fontconfig's own start
// then falls back to its defaults). Call it before the toolkit first asks for a font, on any
// thread, while no other thread changes the environment or the locale.
void LoadFontConfiguration(const std::vector<std::string> &families);
