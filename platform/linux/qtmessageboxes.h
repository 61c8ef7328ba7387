#pragma once
// Message boxes with QMessageBox, modal over the active window.

#include "platform/messageboxes.h"

#include <QString>

#include <string>

class QtMessageBoxes : public MessageBoxes {
  public:
    // errorTitle: the title of the error boxes (showError, showTimedError).
    explicit QtMessageBoxes(const std::string &errorTitle);

    MsgResult show(const std::string &title, const std::string &text, MsgButtons buttons,
                   MsgIcon icon) override;
    void showError(const std::string &text) override;
    // Also stays on top of always-on-top windows, such as the greeting it reports for.
    void showTimedError(const std::string &text, int seconds) override;

  private:
    QString m_errorTitle;
};
