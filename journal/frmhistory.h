#pragma once
// The history view of the settings window (機能 → 起動の記録): a calendar of twelve months of
// launches from the launch journal, one square per day shaded by that day's launches, launches
// by hour of the day and by weekday, the longest and the current run of days with a launch, and
// the earliest and latest desktop start ever. The arrow buttons move the calendar a year back
// and forth; the clear button empties the journal after a question and leaves the launch history
// (RUNTALLY) alone, or says that it could not. A journal that cannot be read now (another
// process holds it, or it is not readable) is shown as such, not as empty, and read again at the
// next opening. Esc or the close button closes it.

#include "journal/logic/journalstats.h"

#include <QDialog>

#include <memory>

class Clock;
class LaunchJournal;
class MessageBoxes;

namespace Ui {
class TfrmHistory;
}

class TfrmHistory : public QDialog {
    Q_OBJECT

  public:
    // Reads the journal once; journal, clock and messages must outlive the dialog.
    TfrmHistory(QWidget *owner, LaunchJournal &journal, const Clock &clock, MessageBoxes &messages);
    ~TfrmHistory() override;

    // Shows the twelve months that end yearsBack years before today (0..).
    void ShowYear(int yearsBack);
    int yearsBack() const { return m_yearsBack; }
    const JournalSummary &summary() const { return m_summary; }
    // False when the journal could not be read at the last load.
    bool readable() const { return m_readable; }
    // Asks, then empties the journal and shows it empty; says so when it could not be emptied.
    void btnClearClick();

  private:
    void Load();
    void ShowSummary();
    void ShowDay(qint64 day, qint64 launches);

    std::unique_ptr<Ui::TfrmHistory> ui;
    LaunchJournal &m_journal;
    MessageBoxes &m_messages;
    JournalSummary m_summary;
    bool m_readable = true;
    QString m_emptyText; // the form's text for an empty journal
    std::int64_t m_today = 0;
    int m_yearsBack = 0;
};
