#pragma once
// The message-box service: every box the program shows goes through it, so tests can answer.
// Titles and texts are UTF-8.

#include "core/placement.h"

#include <string>

enum class MsgButtons { Ok, OkCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// A window that a box must not cover, in screen pixels: its outer frame, and its client area
// inside that frame. A box is taken to get a frame as wide on each side from the same window
// manager.
struct KeepClearOf {
    PlaceRect frame;
    PlaceRect client;
};

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box over the active window and returns the button pressed
    // (closing the box counts as Cancel, or No for a Yes/No box).
    virtual MsgResult show(const std::string &title, const std::string &text, MsgButtons buttons,
                           MsgIcon icon) = 0;
    // The standard error box for an unexpected error: the application title and the error text.
    virtual void showError(const std::string &text) = 0;
    // The standard error box that closes by itself after seconds (1 or more) unless answered
    // first; for an error met where no one may be watching. Returns at once, the box still up:
    // it waits for no one, stays on top of always-on-top windows and lies beside the window it
    // reports for, not over it. The program goes on running while the box is up.
    virtual void showTimedError(const std::string &text, int seconds,
                                const KeepClearOf &window) = 0;
};
