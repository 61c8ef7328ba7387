// dodivaza_bench_journalview <journal file> <today YYYY-MM-DD>
//
// Opens the history view and the greeting album over the journal as the settings window does,
// and prints, for each, the milliseconds from the start of its opening to the end of its first
// paint. Runs on whatever platform QT_QPA_PLATFORM names (offscreen in the benchmark script).

#include "core/mode.h"
#include "core/settings.h"
#include "journal/frmalbum.h"
#include "journal/frmhistory.h"
#include "journal/logic/journalstats.h"
#include "platform/clock.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/qt/qtmessageboxes.h"
#include "platform/qt/sqlitejournal.h"
#include "sprites/imagestore.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// A clock at noon of a given day, UTC.
class DayClock : public Clock {
  public:
    explicit DayClock(std::int64_t day) : m_now(day * 86400 + 12 * 3600) {}
    std::int64_t now() const override { return m_now; }
    bool toLocal(std::int64_t t, LocalTime &out) const override
    {
        const CivilDate d = DateOfDay(LocalDay(t));
        const int s = SecondOfDay(t);
        out = LocalTime{s % 60,
                        s / 60 % 60,
                        s / 3600,
                        d.day,
                        d.month - 1,
                        int(d.year - 1900),
                        WeekdayOfDay(LocalDay(t)),
                        0,
                        0};
        return true;
    }

  private:
    std::int64_t m_now;
};

// Milliseconds from the start of make() to the end of the first paint of the dialog it makes.
template <typename Make> double TimeToFirstPaint(Make make)
{
    QElapsedTimer timer;
    timer.start();
    auto dialog = make();
    dialog->show();
    dialog->grab(); // paints the dialog and all its children once
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    CivilDate today;
    long long year = 0;
    if (std::sscanf(argv[2], "%lld-%d-%d", &year, &today.month, &today.day) != 3)
        return 2;
    today.year = year;
    QWidget owner;
    CreateDataForm(&owner);
    DayClock clock(DayOfDate(today));
    QtMessageBoxes boxes(kApplicationTitle);
    PosixFileSystem files;
    TSettings settings;
    {
        SqliteJournal journal(argv[1]);
        std::printf("history view: %.1f ms\n", TimeToFirstPaint([&] {
                        return std::make_unique<TfrmHistory>(nullptr, journal, clock, boxes);
                    }));
    }
    {
        SqliteJournal journal(argv[1]);
        std::printf("greeting album: %.1f ms\n", TimeToFirstPaint([&] {
                        return std::make_unique<TfrmAlbum>(nullptr, journal, settings, files,
                                                           nullptr);
                    }));
    }
    FreeDataForm();
    return 0;
}
