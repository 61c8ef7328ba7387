#pragma once
// The drawn parts of the history view and the album: a year calendar of launches, a small bar
// chart, and a greeting drawn as the greeting window draws it. All are painted with QPainter in
// logical pixels, so a screen of higher density gets sharp lines and text.

#include "counter/logic/counterlogic.h"
#include "journal/logic/historyview.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TfrmCount;
}

// One square per day for the 53 weeks that end with the week of lastDay, one column per week
// (Sunday at the top), shaded by the day's launches relative to the busiest day shown. Days
// before firstDay() or after lastDay are left blank. Hovering a day, or moving the keyboard
// focus with the arrow keys (left/right a week, up/down a day, Home/End the ends), reports it
// through dayFocused and a tool tip.
class TJournalCalendar : public QWidget {
    Q_OBJECT

  public:
    explicit TJournalCalendar(QWidget *parent = nullptr);

    // perDay: day number -> launches; it is copied. lastDay: the last day shown.
    void setDays(const std::map<std::int64_t, std::int64_t> &perDay, std::int64_t lastDay);
    std::int64_t firstDay() const { return m_lastDay - kHistoryDays + 1; }
    std::int64_t lastDay() const { return m_lastDay; }
    std::int64_t launchesOn(std::int64_t day) const;
    // The square of day in widget coordinates; empty for a day that is not shown.
    QRect squareOf(std::int64_t day) const;
    // The day whose square holds pos; *ok tells whether pos is on a shown day's square.
    std::int64_t dayAt(QPoint pos, bool *ok) const;
    // Shade level 0..4 of a number of launches against the busiest shown day.
    int levelOf(std::int64_t launches) const;

  signals:
    void dayFocused(qint64 day, qint64 launches);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

  private:
    void focusDay(std::int64_t day);
    std::int64_t gridStart() const; // the Sunday of the first column

    std::map<std::int64_t, std::int64_t> m_perDay;
    std::int64_t m_lastDay = 0;
    std::int64_t m_focusDay = 0;
    std::int64_t m_busiest = 0;
};

// Vertical bars for a row of counts, each with its label under it (labels may be empty) and
// its count in a tool tip.
class TJournalBars : public QWidget {
    Q_OBJECT

  public:
    explicit TJournalBars(QWidget *parent = nullptr);
    void setBars(const std::vector<std::int64_t> &values, const QStringList &labels);
    const std::vector<std::int64_t> &values() const { return m_values; }
    // The rectangle of bar i in widget coordinates (its full-height slot when the value is 0).
    QRect barRect(int i) const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

  private:
    std::vector<std::int64_t> m_values;
    QStringList m_labels;
};

// One heard greeting replayed: the greeting window's form filled by the greeting window's own
// view (GreetingView) from the texts of the launch it was shown at, with a one-line note in place
// of the first two launch lines.
class TGreetingPreview : public QWidget {
    Q_OBJECT

  public:
    explicit TGreetingPreview(QWidget *parent = nullptr);
    ~TGreetingPreview() override;

    // Draws texts (ReplayTexts) as the greeting window drew them, note in the launch lines' bubble
    // above a birthday notice, or alone in it.
    void showReplay(const CounterTexts &texts, const QString &note);
    QString note() const;
    QString line1() const;
    QString line2() const;

  private:
    QWidget *m_page = nullptr; // the form of the greeting shown, made anew for each
    std::unique_ptr<Ui::TfrmCount> ui;
};

// The colours of the settings window, which the history view and the album share.
namespace JournalLook {
extern const char kStyleSheet[];
QColor Background();
QColor Heading();
QColor Value();
QColor Empty();
} // namespace JournalLook
