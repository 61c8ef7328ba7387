#include "journal/frmhistory.h"

#include "controls/formsupport.h"
#include "controls/qtext.h"
#include "journal/journalwidgets.h"
#include "journal/logic/historyview.h"
#include "platform/clock.h"
#include "platform/launchjournal.h"
#include "platform/messageboxes.h"

#include "ui_frmhistory.h"

namespace {

const char kClearQuestion[] = "起動の記録をすべて消去しますか？\n"
                              "（起動回数と統計はそのまま残ります）";
const char kClearFailed[] = "起動の記録を消去できませんでした。\n"
                            "ほかのプログラムが使用中か、書き込みが禁止されています。"
                            "記録はそのまま残っています。";

} // namespace

TfrmHistory::TfrmHistory(QWidget *owner, LaunchJournal &journal, const Clock &clock,
                         MessageBoxes &messages)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmHistory>()), m_journal(journal),
      m_messages(messages)
{
    setFont(FormFont(12));
    ui->setupUi(this);
    setStyleSheet(QString::fromUtf8(JournalLook::kStyleSheet));
    setFixedSize(size());
    m_emptyText = ui->lblEmpty->text();
    const std::int64_t now = clock.now();
    LocalTime local;
    m_today = clock.toLocal(now, local) ? LocalDay(now + UtcOffsetOf(now, local)) : LocalDay(now);
    connect(ui->btnPrevYear, &QPushButton::clicked, this, [this] { ShowYear(m_yearsBack + 1); });
    connect(ui->btnNextYear, &QPushButton::clicked, this, [this] { ShowYear(m_yearsBack - 1); });
    connect(ui->btnClear, &QPushButton::clicked, this, &TfrmHistory::btnClearClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->calDays, &TJournalCalendar::dayFocused, this, &TfrmHistory::ShowDay);
    Load();
    ui->calDays->setFocus(Qt::OtherFocusReason);
    if (owner)
        PlaceDialogOverOwner(*this, *owner);
}

TfrmHistory::~TfrmHistory() = default;

void TfrmHistory::Load()
{
    const std::optional<std::vector<JournalHour>> hours = m_journal.launchesByHour();
    m_readable = hours.has_value();
    m_summary = SummarizeJournal(hours.value_or(std::vector<JournalHour>()), m_today);
    ShowSummary();
    ShowYear(0);
}

void TfrmHistory::ShowSummary()
{
    const bool any = m_summary.launches > 0;
    ui->lblEmpty->setText(m_readable ? m_emptyText : ToQString(kHistoryUnreadable));
    ui->lblEmpty->setVisible(!any);
    ui->calDays->setVisible(any);
    ui->lblDay->setVisible(any); // the hint to hover a day, which an empty view has not
    ui->btnClear->setEnabled(any);
    const HistoryFigures figures = HistoryFiguresOf(m_summary);
    ui->lblTotal->setText(ToQString(figures.launches));
    ui->lblLongest->setText(ToQString(figures.longestRun));
    ui->lblCurrent->setText(ToQString(figures.currentRun));
    ui->lblEarliest->setText(ToQString(figures.earliest));
    ui->lblLatest->setText(ToQString(figures.latest));
    QStringList hourLabels;
    for (const std::string &label : HistoryHourLabels())
        hourLabels << ToQString(label);
    QStringList weekdayLabels;
    for (const std::string &label : HistoryWeekdayLabels())
        weekdayLabels << ToQString(label);
    ui->barHours->setBars({m_summary.byHour.begin(), m_summary.byHour.end()}, hourLabels);
    ui->barWeekdays->setBars({m_summary.byWeekday.begin(), m_summary.byWeekday.end()},
                             weekdayLabels);
}

void TfrmHistory::ShowYear(int yearsBack)
{
    const HistoryPeriod period = HistoryPeriodOf(m_summary, m_today, yearsBack);
    m_yearsBack = period.yearsBack;
    ui->calDays->setDays(m_summary.perDay, period.lastDay);
    ui->lblPeriod->setText(ToQString(period.text));
    ui->btnNextYear->setEnabled(period.later);
    ui->btnPrevYear->setEnabled(period.earlier);
    ui->lblDay->setText(ToQString(kHistoryDayHint));
}

void TfrmHistory::ShowDay(qint64 day, qint64 launches)
{
    ui->lblDay->setText(ToQString(HistoryDayText(day, launches)));
}

void TfrmHistory::btnClearClick()
{
    if (m_messages.show(windowTitle().toStdString(), kClearQuestion, MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    if (!m_journal.clear())
        m_messages.show(windowTitle().toStdString(), kClearFailed, MsgButtons::Ok,
                        MsgIcon::Warning);
    Load();
}
