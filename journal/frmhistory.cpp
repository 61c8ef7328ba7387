/*
 * Reads the launch journal by hour, condenses it into m_summary and shows that as figures, bars
 * and a calendar. Load does the reading, then calls ShowSummary for what covers the whole journal
 * and ShowYear for one calendar period. Moving between years works from the stored summary without
 * reading again, while clearing goes back through Load. The calendar reports days by signal, and
 * ShowDay puts them into words.
 */
#include "journal/frmhistory.h"

#include "controls/formsupport.h"
#include "journal/journalwidgets.h"
#include "platform/clock.h"
#include "platform/launchjournal.h"
#include "platform/messageboxes.h"

#include "ui_frmhistory.h"

#include <algorithm>

namespace {

const char kClearQuestion[] = "起動の記録をすべて消去しますか？\n"
                              "（起動回数と統計はそのまま残ります）";
const char kClearFailed[] = "起動の記録を消去できませんでした。\n"
                            "ほかのプログラムが使用中か、書き込みが禁止されています。"
                            "記録はそのまま残っています。";
const char kUnreadable[] = "起動の記録を読み込めませんでした。ほかのプログラムが使用中か、"
                           "読み込めない状態です。次に開いたときにもう一度読み込みます。";

QString DateText(std::int64_t day)
{
    const CivilDate d = DateOfDay(day);
    return QStringLiteral("%1年%2月%3日").arg(d.year).arg(d.month).arg(d.day);
}

// A negative second stands for no time at all. Seconds are dropped, not rounded: both 29160 and
// 29199 give 8:06.
QString TimeText(int second)
{
    if (second < 0)
        return QStringLiteral("-");
    return QStringLiteral("%1:%2")
        .arg(second / 3600)
        .arg(second / 60 % 60, 2, 10, QLatin1Char('0'));
}

QString DaysText(int days)
{
    return QStringLiteral("%1日").arg(days);
}

// The same month and day yearsBack years earlier; 29 February becomes 28 February.
std::int64_t YearsBefore(std::int64_t day, int yearsBack)
{
    CivilDate d = DateOfDay(day);
    d.year -= yearsBack;
    // The test relies on DayOfDate carrying 29 February of a common year over into March. From 29
    // February 2024, one year back lands in March and is set to the 28th, while four years back
    // stays on the 29th.
    if (d.month == 2 && d.day == 29 && DateOfDay(DayOfDate(d)).month != 2)
        d.day = 28;
    return DayOfDate(d);
}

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
    // Kept before Load, since ShowSummary may replace the label's text with the message for an
    // unreadable journal.
    m_emptyText = ui->lblEmpty->text();
    const std::int64_t now = clock.now();
    LocalTime local;
    // The offset is added before the day is taken: 23:30 UTC at nine hours ahead already belongs
    // to the next local day. If the conversion fails, the UTC day is used. The value stays fixed
    // while the dialog is open, even past midnight.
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

// Defined here because deleting the form through its unique_ptr needs the complete type, which the
// header only declares.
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
    // A failed read also ends up with no launches, so the same switch hides the calendar and
    // disables clearing; just the message differs.
    const bool any = m_summary.launches > 0;
    ui->lblEmpty->setText(m_readable ? m_emptyText : QString::fromUtf8(kUnreadable));
    ui->lblEmpty->setVisible(!any);
    ui->calDays->setVisible(any);
    ui->lblDay->setVisible(any); // the hint to hover a day, which an empty view has not
    ui->btnClear->setEnabled(any);
    ui->lblTotal->setText(QStringLiteral("%1回").arg(m_summary.launches));
    ui->lblLongest->setText(DaysText(m_summary.longestRun));
    ui->lblCurrent->setText(DaysText(m_summary.currentRun));
    ui->lblEarliest->setText(TimeText(m_summary.earliestSecond));
    ui->lblLatest->setText(TimeText(m_summary.latestSecond));
    QStringList hourLabels;
    // Hours 0, 6, 12 and 18 get a label. The others get an empty string, which keeps each label at
    // the index of its bar.
    for (int h = 0; h < 24; ++h)
        hourLabels << (h % 6 == 0 ? QString::number(h) : QString());
    ui->barHours->setBars({m_summary.byHour.begin(), m_summary.byHour.end()}, hourLabels);
    ui->barWeekdays->setBars({m_summary.byWeekday.begin(), m_summary.byWeekday.end()},
                             {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                              QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                              QStringLiteral("土")});
}

void TfrmHistory::ShowYear(int yearsBack)
{
    m_yearsBack = std::max(0, yearsBack);
    const std::int64_t last = YearsBefore(m_today, m_yearsBack);
    // Comes before the uses of firstDay() below, which depends on the last day handed over here.
    ui->calDays->setDays(m_summary.perDay, last);
    std::int64_t launches = 0;
    for (auto it = m_summary.perDay.lower_bound(ui->calDays->firstDay());
         it != m_summary.perDay.end() && it->first <= last; ++it)
        launches += it->second;
    ui->lblPeriod->setText(QStringLiteral("%1 〜 %2　　この期間の起動 %3回")
                               .arg(DateText(ui->calDays->firstDay()), DateText(last))
                               .arg(launches));
    ui->btnNextYear->setEnabled(m_yearsBack > 0);
    // The map is ordered by day, so its first key is the oldest day with an entry; going back
    // stops once that day is in view.
    const bool earlier =
        !m_summary.perDay.empty() && m_summary.perDay.begin()->first < ui->calDays->firstDay();
    ui->btnPrevYear->setEnabled(earlier);
    // setDays moves the calendar's focus day without a signal, so the text of the day shown before
    // is replaced here.
    ui->lblDay->setText(QStringLiteral("日にちにマウスを合わせるか、矢印キーで選ぶと回数が出ます"));
}

void TfrmHistory::ShowDay(qint64 day, qint64 launches)
{
    ui->lblDay->setText(QStringLiteral("%1　%2回").arg(DateText(day)).arg(launches));
}

void TfrmHistory::btnClearClick()
{
    if (m_messages.show(windowTitle().toStdString(), kClearQuestion, MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    if (!m_journal.clear())
        m_messages.show(windowTitle().toStdString(), kClearFailed, MsgButtons::Ok,
                        MsgIcon::Warning);
    // Runs after a failed clear too, so the view shows what the journal really holds. It also
    // returns to the period ending today.
    Load();
}
