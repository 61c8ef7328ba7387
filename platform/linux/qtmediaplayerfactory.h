#pragma once
// Makes the media module's players (gstmediaplayer.h). The media module is loaded at the first
// create() from beside the executable, or else from the installed module folder; a silent start
// never loads it. create() returns nullptr when the module cannot be loaded or its player cannot be
// made, which the caller treats as a voice that cannot be played.

#include "platform/mediaplayer.h"

class QtMediaPlayerFactory : public MediaPlayerFactory {
  public:
    std::unique_ptr<MediaPlayer> create() override;

  private:
    using Entry = MediaPlayer *(*)();
    Entry m_entry = nullptr;
    bool m_tried = false;
};
