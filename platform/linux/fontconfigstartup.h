#pragma once
// The font configuration, loaded for the toolkit before it first asks for a font.

// Loads fontconfig's default configuration file (FONTCONFIG_FILE when set, else the system's
// fonts.conf, which includes the user's own settings) with its fonts and makes it the current
// configuration, as fontconfig's own start does, without also reading the configuration
// templates that only configuration tools list. Call it before the toolkit first asks for a font,
// on any thread, while no other thread changes the environment or the locale. Leaves the start to
// fontconfig itself when FC_DEBUG is set (its own start reads that variable) and when loading fails
// or the configuration names no cache folder (fontconfig's own start then falls back to its
// defaults).
void LoadFontConfiguration();
