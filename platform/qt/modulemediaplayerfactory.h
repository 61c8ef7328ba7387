#pragma once
// Makes the media module's players (mediamodule.h; on Linux GStreamer's, gstmediaplayer.h). The
// media module is loaded at the first create() from beside the executable, or else from the
// installed module folder (programmodule.h); a silent start never loads it. create() returns
// nullptr when the module cannot be loaded or its player cannot be made, which the caller treats as
// a voice that cannot be played.

#include "platform/mediaplayer.h"
#include "platform/qt/mediamodule.h"

#include <string>

class ModuleMediaPlayerFactory : public MediaPlayerFactory {
  public:
    // applicationName, iconName (UTF-8): how mixers list the players' sound streams, the name and
    // the icon (a name in the desktop's icon theme) beside them.
    ModuleMediaPlayerFactory(std::string applicationName, std::string iconName);

    std::unique_ptr<MediaPlayer> create() override;

  private:
    std::string m_applicationName;
    std::string m_iconName;
    MediaModuleEntry m_entry = nullptr;
    bool m_tried = false;
};
