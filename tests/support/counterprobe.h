#pragma once
// What the tests read of the greeting window beyond its widgets: the step of its voice sequence.

#include "counter/frmcount.h"

class CounterProbe {
  public:
    // 0..3; kVoicesDone once the window may close.
    static int voiceStep(const TfrmCount &window) { return window.playStep; }
};
