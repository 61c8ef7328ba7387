#pragma once
// The greeting's form filled from CounterTexts: the two characters in their poses over the
// window's background, the speaker's lines in her bubble, and the launch lines (the first launch's
// date, this launch's number, the time since the previous one, a birthday notice or a welcome).
// The greeting window draws itself with it, and the album replays a heard greeting with it, so
// that both show the same picture of the same texts.

#include "counter/logic/counterlogic.h"

#include <QString>

class QWidget;

namespace Ui {
class TfrmCount;
}

class GreetingView {
  public:
    // form: the greeting's form, set up on host, as the form file lays it out; both must outlive
    // the view. Gives host the greeting's font.
    GreetingView(Ui::TfrmCount &form, QWidget &host);

    // Fills the form once with texts; the form must be as the form file laid it out.
    void show(const CounterTexts &texts);

  private:
    void showSpeakerLines(const MessageChoice &message);
    void showDate(const QString &text);
    void showLaunchNumber(const LaunchNumber &number);
    void showThirdLine(const ThirdLine &line);
    void showBirthday(const ThirdLine &line);
    void drawCharacters(const CounterTexts &texts);

    Ui::TfrmCount &ui;
    QWidget &m_host;
};
