#pragma once
// Message boxes with QMessageBox, modal over the active window.

#include "platform/messageboxes.h"

class QtMessageBoxes : public MessageBoxes {
public:
    MsgResult show(const std::string &title, const std::string &text, MsgButtons buttons,
                   MsgIcon icon) override;
    void showError(const std::string &text) override;
    // Also stays on top of always-on-top windows, such as the greeting it reports for.
    void showTimedError(const std::string &text, int seconds) override;
};
