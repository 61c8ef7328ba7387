#pragma once
// Message boxes with QMessageBox, modal over the active window, except the timed error box,
// which is shown without waiting.

#include "platform/messageboxes.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QtMessageBoxes : public MessageBoxes {
  public:
    // errorTitle: the title of the error boxes (showError, showTimedError).
    explicit QtMessageBoxes(const std::string &errorTitle);

    MsgResult show(const std::string &title, const std::string &text, MsgButtons buttons,
                   MsgIcon icon) override;
    void showError(const std::string &text) override;
    // Also stays on top of always-on-top windows, such as the greeting it reports for. The box is
    // a window of its own: while it is up, closing the application's other windows does not end
    // the program, and its own closing does once they are gone.
    void showTimedError(const std::string &text, int seconds, const KeepClearOf &window) override;
    // Closes the timed boxes still up.
    ~QtMessageBoxes() override;

  private:
    QString m_errorTitle;
    std::vector<QPointer<QMessageBox>> m_timedBoxes; // deleted when they close
};
