// The album's replay of a greeting against the greeting window itself: the same journal row drawn
// by both must give the same picture, pixel for pixel, but for the launch lines the album replaces
// with the date it was first heard (a birthday notice, which the album shows too, is compared).

#include "content/tables.h"
#include "counter/frmcount.h"
#include "journal/journalwidgets.h"
#include "journal/logic/album.h"
#include "support/counterharness.h"

#include <QLabel>
#include <QtTest>

#include <memory>

class TestGreetingReplay : public QObject {
    Q_OBJECT

    using Harness = CounterHarness;

    static bool IsBirthday(const LocalTime &t)
    {
        for (const TCharacterProfile &p : CharacterProfiles) {
            if (p.birthMonth == t.mon + 1 && p.birthDay == t.mday)
                return true;
        }
        return false;
    }

    // Draws the greeting of a start at t with the settings given, then the album's replay of its
    // journal row; returns the pixels that differ outside the launch lines (above line 3 when
    // birthday). shown receives the row.
    static int DifferingPixels(std::int64_t t, int right, int left, int random, bool birthday,
                               JournalLaunch &shown)
    {
        Harness h;
        h.clock.set(t);
        h.key()["right"] = right;
        h.key()["left"] = left;
        h.key()["random"] = random;
        h.key()["name1"] = std::string("山田");
        h.key()["name2"] = std::string("太郎");
        TfrmCount w(h.services);
        if (!w.FormCreate())
            return -1;
        const QImage greeting = w.grab().toImage();
        const std::optional<JournalLaunch> row = w.shownLaunch();
        if (!row)
            return -1;
        shown = *row;
        QRect skip = w.findChild<QWidget *>(QStringLiteral("shpLeft"))->geometry();
        if (birthday)
            skip.setBottom(w.findChild<QLabel *>(QStringLiteral("lblL3"))->geometry().top() - 1);

        MemoryJournal journal;
        journal.record(shown);
        const Album album = BuildAlbum(*journal.firstHeard());
        const AlbumItem &item =
            birthday ? album.pages[std::size_t(shown.birthday)].items.back()
                     : album.pages[std::size_t(shown.right)].items[std::size_t(shown.entry)];
        if (!item.heard)
            return -1;
        TGreetingPreview replay;
        replay.showReplay(ReplayTexts(ReplayedLaunch(item, journal), "山田", "太郎"),
                          QStringLiteral("初めて聞いた日：2026年1月1日"));
        const QImage replayed = replay.grab().toImage();
        if (replayed.size() != greeting.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < greeting.height(); ++y) {
            for (int x = 0; x < greeting.width(); ++x) {
                if (!skip.contains(x, y) && greeting.pixel(x, y) != replayed.pixel(x, y))
                    ++differing;
            }
        }
        return differing;
    }

  private slots:
    // Every pose kind of the tables, at the seconds 0..5 of a moment when an entry with it can be
    // said: the poses of the second (pose[s mod 3]) and the work variant ((s div 2) mod 3).
    void regularGreetingsLookTheSame()
    {
        FakeClock clock;
        for (int pose : {0, 2, 3, 4, 5, 6, 7, 8}) {
            bool found = false;
            for (int right = 0; right < kCharacterCount && !found; ++right) {
                const int left = (right + 3) % kCharacterCount;
                for (std::int64_t t = clock.at(2026, 1, 2); t < clock.at(2027, 1, 1) && !found;
                     t += 3600) {
                    LocalTime tm;
                    clock.toLocal(t, tm);
                    if (IsBirthday(tm))
                        continue;
                    for (int s = 0; s < 6 && !found; ++s) {
                        tm.sec = s;
                        found = SelectMessage(right, left, tm, "", "").pose == pose;
                    }
                    if (!found)
                        continue;
                    for (int s = 0; s < 6; ++s) {
                        JournalLaunch shown;
                        QCOMPARE(DifferingPixels(t + s, right, left, 0, false, shown), 0);
                        QCOMPARE(shown.right, right);
                    }
                }
            }
            QVERIFY2(found, qPrintable(QStringLiteral("pose %1").arg(pose)));
        }
    }

    // A birthday notice in the launch lines, with random characters (the birthday character
    // speaks) and without (the configured pair stays, the name is the companion's word for her).
    void birthdaysLookTheSame_data()
    {
        QTest::addColumn<int>("random");
        QTest::newRow("random on") << 1;
        QTest::newRow("random off") << 0;
    }

    void birthdaysLookTheSame()
    {
        QFETCH(int, random);
        FakeClock clock;
        const int b = 8;
        const TCharacterProfile &p = CharacterProfiles[b];
        for (int s : {7, 8}) {
            JournalLaunch shown;
            QCOMPARE(DifferingPixels(clock.at(2026, p.birthMonth, p.birthDay, 12, 0, s), 3, 5,
                                     random, true, shown),
                     0);
            QCOMPARE(shown.birthday, b);
            QCOMPARE(shown.right == b, random == 1);
        }
    }
};

QTEST_MAIN(TestGreetingReplay)
#include "test_greetingreplay.moc"
