#pragma once
// The media module's entry (dodivaza_media.so, loaded by ModuleMediaPlayerFactory): a module of
// the system's own media player, so that a silent start never loads the media libraries.

#include "platform/mediaplayer.h"

inline constexpr char kMediaModule[] = "dodivaza_media";
inline constexpr char kMediaModuleEntry[] = "dodivaza_create_media_player";

// A new player, owned by the caller; nullptr when the media libraries cannot start or lack what
// a player needs (no voice can play then). applicationName and iconName (UTF-8, not null) name
// the players' sound streams the way mixers list them.
extern "C" MediaPlayer *dodivaza_create_media_player(const char *applicationName,
                                                     const char *iconName);
using MediaModuleEntry = decltype(&dodivaza_create_media_player);
