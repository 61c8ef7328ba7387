/*
 * Draws the parts shared by the journal dialogs: a calendar with a column per week and a row per
 * weekday, a bar chart, and a preview that fills the greeting window's own form. In the calendar,
 * squareOf turns a day into a place and dayAt turns a place into a day, both from gridStart, so
 * painting, mouse and tooltips agree. Keys and clicks move the focus day through focusDay, while
 * hovering just emits dayFocused. The setters store their data and ask for a repaint; the preview
 * instead rebuilds its page for each greeting.
 */
#include "journal/journalwidgets.h"

#include "controls/formsupport.h"
#include "counter/greetingview.h"
#include "journal/logic/album.h"
#include "journal/logic/journalstats.h"

#include "ui_frmcount.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace JournalLook {

// Only the dialogs' own labels: a greeting drawn inside keeps the greeting window's colours.
const char kStyleSheet[] =
    "QDialog { background-color: #1e2743; }"
    "QDialog > QLabel { color: #ffffff; }"
    "QDialog > QLabel[role=\"heading\"] { color: #ffff00; font-weight: bold; }"
    "QDialog > QLabel[role=\"value\"] { color: #ffff00; font-weight: bold; }"
    "QDialog > QLabel[role=\"focus\"] { color: #00ffff; }"
    "QListWidget { background-color: #141a33; color: #ffffff; border: 1px solid #8d96bd; }"
    "QListWidget::item:selected { background-color: #3d4f86; color: #ffff00; }";

// The same colour as the QDialog background in kStyleSheet, for code that paints by hand; a change
// has to be made in both places.
QColor Background()
{
    return QColor(0x1e, 0x27, 0x43);
}
QColor Heading()
{
    return QColor(0xff, 0xff, 0x00);
}
QColor Value()
{
    return QColor(0xff, 0xff, 0x00);
}
// A day without launches, and also the dark end from which Shade mixes.
QColor Empty()
{
    return QColor(0x2d, 0x3c, 0x58);
}

} // namespace JournalLook

namespace {

constexpr int kCell = 12; // square and gap, logical pixels
constexpr int kSquare = 10;
constexpr int kLeft = 22; // room for the weekday names
constexpr int kTop = 16;  // room for the month names
// The week of the last day and the 52 before it: 365 days when the last day is a Sunday, 371 when
// it is a Saturday.
constexpr int kWeeks = 53;

QString DayText(std::int64_t day)
{
    static const char *const weekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};
    const CivilDate d = DateOfDay(day);
    return QStringLiteral("%1年%2月%3日（%4）")
        .arg(d.year)
        .arg(d.month)
        .arg(d.day)
        .arg(QString::fromUtf8(weekdays[WeekdayOfDay(day)]));
}

// Mixes the empty and the value colour channel by channel in whole per cents. Level 2 takes 55 per
// cent: red is (45 * 45 + 255 * 55) / 100 = 160, and green and blue come to 167 and 39. Levels
// above 4 look like 4.
QColor Shade(int level)
{
    if (level <= 0)
        return JournalLook::Empty();
    static const int mix[5] = {0, 35, 55, 78, 100}; // per cent of the value colour
    const QColor a = JournalLook::Empty();
    const QColor b = JournalLook::Value();
    const int t = mix[std::min(level, 4)];
    return QColor((a.red() * (100 - t) + b.red() * t) / 100,
                  (a.green() * (100 - t) + b.green() * t) / 100,
                  (a.blue() * (100 - t) + b.blue() * t) / 100);
}

} // namespace

TJournalCalendar::TJournalCalendar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive just while a button is held, and hovering would report
    // no day.
    setMouseTracking(true);
    setFont(FormFont(11));
}

void TJournalCalendar::setDays(const std::map<std::int64_t, std::int64_t> &perDay,
                               std::int64_t lastDay)
{
    m_perDay = perDay;
    // Has to be set before firstDay() is called below, as the shown period hangs on it.
    m_lastDay = lastDay;
    // The maximum is taken within the shown period alone, so shades compare days of that period,
    // and the same count can look different in another year.
    m_busiest = 0;
    for (auto it = m_perDay.lower_bound(firstDay()); it != m_perDay.end() && it->first <= lastDay;
         ++it)
        m_busiest = std::max(m_busiest, it->second);
    m_focusDay = lastDay;
    update();
}

std::int64_t TJournalCalendar::launchesOn(std::int64_t day) const
{
    const auto it = m_perDay.find(day);
    return it == m_perDay.end() ? 0 : it->second;
}

// Gives the quarter of the busiest day, rounded up, so a single launch already differs from none.
// With a busiest day of 10, 1 launch gives (4 + 9) / 10 = 1, 5 give 2, 6 give 3 and 8 or more give
// 4.
int TJournalCalendar::levelOf(std::int64_t launches) const
{
    if (launches <= 0 || m_busiest <= 0)
        return 0;
    return int(std::clamp<std::int64_t>((launches * 4 + m_busiest - 1) / m_busiest, 1, 4));
}

std::int64_t TJournalCalendar::gridStart() const
{
    // Steps back to the Sunday of the last day's week, then 52 weeks more. Starting on a Sunday is
    // what makes the row number equal the weekday.
    return m_lastDay - WeekdayOfDay(m_lastDay) - (kWeeks - 1) * 7;
}

QRect TJournalCalendar::squareOf(std::int64_t day) const
{
    // The empty rectangle contains no point, which is how dayAt rejects grid places outside the
    // period.
    if (day < firstDay() || day > m_lastDay)
        return {};
    // Offset 17 is column 2, row 3, so its square starts at x = 22 + 24 = 46 and y = 16 + 36 = 52.
    const std::int64_t offset = day - gridStart();
    return QRect(kLeft + int(offset / 7) * kCell, kTop + int(offset % 7) * kCell, kSquare, kSquare);
}

std::int64_t TJournalCalendar::dayAt(QPoint pos, bool *ok) const
{
    *ok = false;
    // Tested before dividing, because integer division rounds towards zero and would put a point
    // just left of or above the grid into column or row 0.
    if (pos.x() < kLeft || pos.y() < kTop)
        return 0;
    const int column = (pos.x() - kLeft) / kCell;
    const int row = (pos.y() - kTop) / kCell;
    if (column >= kWeeks || row >= 7)
        return 0;
    // A point in the gap between squares still yields a day, but ok stays false: x = 57 falls in
    // column 2, whose square ends at 55. Callers must check ok before using the day.
    const std::int64_t day = gridStart() + column * 7 + row;
    *ok = squareOf(day).contains(pos);
    return day;
}

void TJournalCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xc8, 0xcc, 0xdc));
    static const char *const rows[7] = {"", "月", "", "水", "", "金", ""};
    for (int r = 0; r < 7; ++r)
        p.drawText(QRect(0, kTop + r * kCell - 2, kLeft - 4, kCell + 2),
                   Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(rows[r]));
    // Far enough left for the first name to pass the distance test: 22 + 100 is more than 36.
    int lastMonthLabel = -100;
    for (std::int64_t day = firstDay(); day <= m_lastDay; ++day) {
        const QRect square = squareOf(day);
        const CivilDate date = DateOfDay(day);
        // Each month is named over its first week; a month cut short at the left edge only
        // when its name leaves room for the next.
        if (date.day == 1 || (day == firstDay() && date.day <= 14)) {
            const int x = square.left();
            if (x - lastMonthLabel >= 3 * kCell) {
                p.setPen(QColor(0xc8, 0xcc, 0xdc));
                p.drawText(QRect(x, 0, 4 * kCell, kTop - 2), Qt::AlignLeft | Qt::AlignBottom,
                           QStringLiteral("%1月").arg(date.month));
                lastMonthLabel = x;
            }
        }
        p.fillRect(square, Shade(levelOf(launchesOn(day))));
    }
    if (hasFocus() && m_focusDay >= firstDay() && m_focusDay <= m_lastDay) {
        p.setPen(QPen(QColor(0x00, 0xff, 0xff), 1));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so this
        // frame runs through the gaps around the square and leaves its shade uncovered.
        p.drawRect(squareOf(m_focusDay).adjusted(-1, -1, 0, 0));
    }
    // The legend: from no launch to the busiest day.
    const int y = kTop + 7 * kCell + 4;
    // Reserves five cells and 24 pixels for the right-hand word, which then ends exactly at the
    // widget's edge.
    int x = width() - 5 * kCell - 24;
    p.setPen(QColor(0xc8, 0xcc, 0xdc));
    p.drawText(QRect(x - 24, y - 2, 22, kCell + 2), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("少"));
    for (int level = 0; level <= 4; ++level, x += kCell)
        p.fillRect(QRect(x, y, kSquare, kSquare), Shade(level));
    p.drawText(QRect(x + 2, y - 2, 22, kCell + 2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("多"));
}

void TJournalCalendar::focusDay(std::int64_t day)
{
    // Clamping makes a step beyond the period stop at its first or last day. The signal is sent
    // even if the day did not change.
    m_focusDay = std::clamp(day, firstDay(), m_lastDay);
    update();
    emit dayFocused(m_focusDay, launchesOn(m_focusDay));
}

void TJournalCalendar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // One column is one week, so left and right keep the weekday. Up and down move by single
        // days and cross into the neighbouring column at the end of a week.
        focusDay(m_focusDay - 7);
        break;
    case Qt::Key_Right:
        focusDay(m_focusDay + 7);
        break;
    case Qt::Key_Up:
        focusDay(m_focusDay - 1);
        break;
    case Qt::Key_Down:
        focusDay(m_focusDay + 1);
        break;
    case Qt::Key_Home:
        focusDay(firstDay());
        break;
    case Qt::Key_End:
        focusDay(m_lastDay);
        break;
    default:
        // The base class leaves the key unaccepted, so it travels on to the dialog, where Esc
        // closes the window.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TJournalCalendar::mouseMoveEvent(QMouseEvent *event)
{
    bool ok = false;
    const std::int64_t day = dayAt(event->position().toPoint(), &ok);
    // The focus day is left alone, so keyboard movement continues from where it was, not from
    // under the mouse.
    if (ok)
        emit dayFocused(day, launchesOn(day));
}

void TJournalCalendar::mousePressEvent(QMouseEvent *event)
{
    bool ok = false;
    const std::int64_t day = dayAt(event->position().toPoint(), &ok);
    setFocus(Qt::MouseFocusReason);
    if (ok)
        focusDay(day);
}

bool TJournalCalendar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        bool ok = false;
        const std::int64_t day = dayAt(help->pos(), &ok);
        // The square is passed along as the tip's area, so the tip disappears once the mouse
        // leaves that day.
        if (ok)
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("%1　%2回").arg(DayText(day)).arg(launchesOn(day)),
                               this, squareOf(day));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

TJournalBars::TJournalBars(QWidget *parent) : QWidget(parent)
{
    setFont(FormFont(10));
}

void TJournalBars::setBars(const std::vector<std::int64_t> &values, const QStringList &labels)
{
    m_values = values;
    m_labels = labels;
    update();
}

QRect TJournalBars::barRect(int i) const
{
    const int n = int(m_values.size());
    // Besides guarding the index, this rules out n == 0 before the width is divided by it.
    if (i < 0 || i >= n)
        return {};
    const int labelRoom = 14;
    const int slot = width() / n;
    const int full = height() - labelRoom - 2;
    std::int64_t highest = 0;
    for (std::int64_t v : m_values)
        highest = std::max(highest, v);
    // Rounded up so that a small value still shows: with a highest value of 50 and 84 pixels of
    // room, 1 gives (84 + 49) / 50 = 2 pixels, 50 gives 84 and 0 stays 0.
    const int h = highest > 0 ? int((m_values[std::size_t(i)] * full + highest - 1) / highest) : 0;
    const int barWidth = std::max(2, slot - 2);
    return QRect(i * slot + (slot - barWidth) / 2, full - h, barWidth, h);
}

void TJournalBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int n = int(m_values.size());
    if (n == 0)
        return;
    const int slot = width() / n;
    // Uses the same 14 and 2 as barRect; if the two differed, the bars would float above the line
    // or run through it.
    const int baseline = height() - 14 - 2;
    p.fillRect(QRect(0, 0, slot * n, baseline), JournalLook::Background().darker(130));
    for (int i = 0; i < n; ++i) {
        p.fillRect(barRect(i), JournalLook::Value());
        if (i < m_labels.size() && !m_labels[i].isEmpty()) {
            p.setPen(QColor(0xc8, 0xcc, 0xdc));
            // The label may spread over both neighbouring slots, so a two-digit hour fits above a
            // narrow bar's width when the labels beside it are empty.
            p.drawText(QRect(i * slot - slot, baseline + 1, 3 * slot, 14), Qt::AlignHCenter,
                       m_labels[i]);
        }
    }
    p.setPen(QColor(0x8d, 0x96, 0xbd));
    p.drawLine(0, baseline, slot * n, baseline);
}

bool TJournalBars::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_values.empty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        // At least 1, since a widget narrower than its number of bars would otherwise cause a
        // division by zero.
        const int slot = std::max(1, width() / int(m_values.size()));
        const int i = help->pos().x() / slot;
        if (i >= 0 && i < int(m_values.size())) {
            const QString label = i < m_labels.size() ? m_labels[i] : QString();
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("%1　%2回").arg(label).arg(m_values[std::size_t(i)]),
                               this);
        }
        return true;
    }
    return QWidget::event(event);
}

TGreetingPreview::TGreetingPreview(QWidget *parent) : QWidget(parent)
{
    // Builds a page at once, so note(), line1() and line2() have a form to read before the first
    // real greeting is shown.
    showReplay(ReplayTexts(JournalLaunch{}, {}, {}), QString());
}

TGreetingPreview::~TGreetingPreview() = default;

void TGreetingPreview::showReplay(const CounterTexts &texts, const QString &note)
{
    // A fresh page each time keeps hidden labels, fonts and positions of the last greeting from
    // carrying over. Deleting it also deletes the labels that ui points to, so ui must not be used
    // until it has been replaced below.
    delete m_page;
    m_page = new QWidget(this);
    ui = std::make_unique<Ui::TfrmCount>();
    ui->setupUi(m_page);
    // Makes the form an embedded child instead of a window of its own. Changing the flags hides
    // the widget, hence the show() at the end.
    m_page->setWindowFlags(Qt::Widget);
    setFixedSize(m_page->size());
    GreetingView(*ui, *m_page).show(texts);
    // Hidden after the view has filled the form, so that nothing it does to these labels brings
    // them back.
    for (QWidget *line : {static_cast<QWidget *>(ui->lblL1), static_cast<QWidget *>(ui->lblCount),
                          static_cast<QWidget *>(ui->lblL2)})
        line->hide();
    if (texts.line3.kind != ThirdLine::Kind::Birthday) {
        for (QWidget *line :
             {static_cast<QWidget *>(ui->lblL3), static_cast<QWidget *>(ui->lblLast),
              static_cast<QWidget *>(ui->lblL4)})
            line->hide();
    }
    // The note spans the bubble, clear of its outline and rounding: centred in it, or in the
    // first line's place above a birthday notice.
    QLabel &date = *ui->lblDate;
    const QRect bubble = ui->shpLeft->geometry().adjusted(4, 0, -4, 0);
    // Without a birthday notice the note is centred by height: a 13 pixel label in a 41 pixel
    // bubble starts (41 - 13) / 2 = 14 pixels down.
    const int top = texts.line3.kind == ThirdLine::Kind::Birthday
                        ? date.y()
                        : bubble.top() + (bubble.height() - date.height()) / 2;
    date.setFont(FontToFit(date.font(), note, bubble.width()));
    date.setText(note);
    date.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    date.setGeometry(bubble.left(), top, bubble.width(), date.height());
    m_page->show();
}

QString TGreetingPreview::note() const
{
    return ui->lblDate->text();
}

QString TGreetingPreview::line1() const
{
    return ui->lblRight1->text();
}

QString TGreetingPreview::line2() const
{
    // isHidden() asks about the label itself; isVisible() would also be false while the dialog is
    // not yet on screen, and the line would be lost.
    return ui->lblRight2->isHidden() ? QString() : ui->lblRight2->text();
}
