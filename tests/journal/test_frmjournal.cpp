// The history view and the greeting album on the offscreen platform, over a journal in memory.

#include "content/tables.h"
#include "core/settings.h"
#include "counter/logic/selectmessage.h"
#include "journal/frmalbum.h"
#include "journal/frmhistory.h"
#include "journal/journalwidgets.h"
#include "sprites/imagestore.h"
#include "support/fakeservices.h"
#include "support/tempdir.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Offset in seconds east of UTC, 32400. Launch stores it beside the UTC time so that the local
// hour can be worked out again: a launch asked for at 22:00 shows as 22:00 as long as the clock
// passed in converts with this same offset.
constexpr int kTokyo = 9 * 3600;

// Turns a local date and hour into a journal row. The companion is derived from the speaker, so a
// caller need not name one: right 0 gives left 3, and the modulo wraps high numbers back into
// range. Fields not set here keep the defaults of JournalLaunch.
JournalLaunch Launch(const FakeClock &clock, int year, int month, int day, int hour, int right,
                     int entry)
{
    JournalLaunch l;
    l.utc = clock.at(year, month, day, hour);
    l.utcOffset = kTokyo;
    l.right = right;
    l.left = (right + 3) % kCharacterCount;
    l.entry = entry;
    return l;
}

} // namespace

// Builds the real views over fakes and checks what their widgets show. The journal is filled and
// the clock set before a view is constructed, because the view reads both while it opens. Widgets
// are looked up by object name, and findChild returns null for an unknown name, so renaming a
// widget in a form means changing it here too.
class TestFrmJournal : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the first test and cleanupTestCase once after the last, so the
    // tests share one data form.
    void initTestCase() { CreateDataForm(&m_owner); }
    void cleanupTestCase() { FreeDataForm(); }

    void historyShowsTheLastTwelveMonthsAndMovesByYears()
    {
        FakeServices fakes;
        fakes.clock.set(fakes.clock.at(2026, 12, 16, 12));
        // One launch at 8:00 on each of seven days in a row, 10 to 16 December, which makes the
        // current run of 7 checked below.
        for (int d = 10; d <= 16; ++d)
            fakes.journal.record(Launch(fakes.clock, 2026, 12, d, 8, 0, 0));
        // The second launch of the same day. It makes 16 December the busiest day, with 2, and
        // moves the latest time from 8:00 to 22:00, while the run stays at 7 because a run counts
        // days.
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 16, 22, 0, 1));
        fakes.journal.record(Launch(fakes.clock, 2025, 3, 3, 6, 0, 1)); // over a year ago
        TfrmHistory view(nullptr, fakes.journal, fakes.clock, fakes.messages);
        auto *calendar = view.findChild<TJournalCalendar *>(QStringLiteral("calDays"));
        QVERIFY(calendar);
        const std::int64_t today = DayOfDate({2026, 12, 16});
        QCOMPARE(calendar->lastDay(), today);
        // Both ends are shown, so 365 days reach back 364: from 17 December 2025 to 16 December
        // 2026.
        QCOMPARE(calendar->firstDay(), today - 364);
        QCOMPARE(calendar->launchesOn(today), std::int64_t(2));
        // Shades are relative to the busiest day. Here that day has 2 launches and gets level 4, a
        // day with 1 gets half of it, and a day without launches gets 0.
        QCOMPARE(calendar->levelOf(2), 4);
        QCOMPARE(calendar->levelOf(1), 2);
        QCOMPARE(calendar->levelOf(0), 0);
        // The figures cover the whole journal and not just the period on view: 6:00 comes from the
        // launch of March 2025, which lies before the first square.
        QCOMPARE(view.summary().currentRun, 7);
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("lblCurrent"))->text(),
                 QStringLiteral("7日"));
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("lblEarliest"))->text(),
                 QStringLiteral("6:00"));
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("lblLatest"))->text(),
                 QStringLiteral("22:00"));
        // The period's own count leaves that old launch out: seven mornings and one evening make 8
        // of the 9 rows.
        QVERIFY(view.findChild<QLabel *>(QStringLiteral("lblPeriod"))
                    ->text()
                    .contains(QStringLiteral("この期間の起動 8回")));

        // Squares stay inside the calendar and do not overlap.
        const QRect first = calendar->squareOf(calendar->firstDay());
        const QRect last = calendar->squareOf(today);
        QVERIFY(calendar->rect().contains(first) && calendar->rect().contains(last));
        QVERIFY(!calendar->squareOf(today - 1).intersects(last));
        bool ok = false;
        // dayAt is the reverse of squareOf: the centre of a day's square must lead back to that
        // day, with ok telling a hit from a miss.
        QCOMPARE(calendar->dayAt(last.center(), &ok), today);
        QVERIFY(ok);

        auto *next = view.findChild<QPushButton *>(QStringLiteral("btnNextYear"));
        auto *previous = view.findChild<QPushButton *>(QStringLiteral("btnPrevYear"));
        // The newest period has nothing after it. Going back is possible because the launch of
        // March 2025 lies before 17 December 2025.
        QVERIFY(!next->isEnabled());
        QVERIFY(previous->isEnabled());
        previous->click();
        QCOMPARE(view.yearsBack(), 1);
        // One step moves the period by a calendar year, to the 365 days ending on 16 December
        // 2025. 3 March 2025 falls inside, and since no launch is older, the button for going back
        // turns off.
        QCOMPARE(calendar->lastDay(), DayOfDate({2025, 12, 16}));
        QCOMPARE(calendar->launchesOn(DayOfDate({2025, 3, 3})), std::int64_t(1));
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
    }

    void historyIsReachableByKeyboardAndClosesWithEsc()
    {
        FakeServices fakes;
        fakes.clock.set(fakes.clock.at(2026, 12, 16, 12));
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 9, 8, 0, 0));
        TfrmHistory view(nullptr, fakes.journal, fakes.clock, fakes.messages);
        view.show();
        // There is no focus widget before the window is up and active, so the focus check has to
        // wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *calendar = view.findChild<TJournalCalendar *>(QStringLiteral("calDays"));
        QCOMPARE(QApplication::focusWidget(), calendar);
        auto *day = view.findChild<QLabel *>(QStringLiteral("lblDay"));
        // Weeks are columns and weekdays are rows, and the cursor starts on today: Left takes it
        // from the 16th back seven days to the 9th, then Down moves one day on to the 10th.
        QTest::keyClick(calendar, Qt::Key_Left); // a week back: 9 December
        QCOMPARE(day->text(), QStringLiteral("2026年12月9日　1回"));
        QTest::keyClick(calendar, Qt::Key_Down);
        QCOMPARE(day->text(), QStringLiteral("2026年12月10日　0回"));
        // The key goes to the form itself and not to the focused calendar, so this checks the
        // form's own handling of Esc.
        QTest::keyClick(&view, Qt::Key_Escape);
        QVERIFY(!view.isVisible());
    }

    void clearingAsksFirstAndLeavesAnEmptyView()
    {
        FakeServices fakes;
        fakes.clock.set(fakes.clock.at(2026, 12, 16, 12));
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 16, 8, 0, 0));
        TfrmHistory view(nullptr, fakes.journal, fakes.clock, fakes.messages);
        auto *dayHint = view.findChild<QLabel *>(QStringLiteral("lblDay"));
        // The form is not shown in this test, so isVisible() would be false for its children
        // whatever the view did. isHidden() tells whether the view hid the label itself.
        QVERIFY(!dayHint->isHidden());
        // An answer has to be queued before the click that asks for it. With No the journal's
        // clear is not even called, so the count stays at 0.
        fakes.messages.answers.push_back(MsgResult::No);
        view.btnClearClick();
        QCOMPARE(fakes.journal.clears, 0);
        fakes.messages.answers.push_back(MsgResult::Yes);
        view.btnClearClick();
        QCOMPARE(fakes.journal.clears, 1);
        // Two clicks, two questions: a clear that succeeds adds no message of its own.
        QCOMPARE(fakes.messages.shown.size(), std::size_t(2));
        // The same view must read the journal again after the clear, so that figures, notice and
        // button change without reopening.
        QCOMPARE(view.summary().launches, std::int64_t(0));
        QVERIFY(!view.findChild<QLabel *>(QStringLiteral("lblEmpty"))->isHidden());
        QVERIFY(!view.findChild<QPushButton *>(QStringLiteral("btnClear"))->isEnabled());
        QVERIFY2(dayHint->isHidden(), "no day to hover in an empty view");
        // The empty state is reached in two ways, by clearing an open view and by opening over an
        // empty journal. This second view covers the latter.
        TfrmHistory emptyFromTheStart(nullptr, fakes.journal, fakes.clock, fakes.messages);
        QVERIFY(emptyFromTheStart.findChild<QLabel *>(QStringLiteral("lblDay"))->isHidden());
    }

    void failedClearSaysSoAndKeepsTheJournal()
    {
        FakeServices fakes;
        fakes.clock.set(fakes.clock.at(2026, 12, 16, 12));
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 16, 8, 0, 0));
        // The journal accepts the call but reports failure, as a store that cannot be written
        // would.
        fakes.journal.clearable = false;
        TfrmHistory view(nullptr, fakes.journal, fakes.clock, fakes.messages);
        fakes.messages.answers.push_back(MsgResult::Yes);
        view.btnClearClick();
        // The attempt is counted even though it fails, so 1 here means that the view did try after
        // the Yes.
        QCOMPARE(fakes.journal.clears, 1);
        // The first message is the question and the second the failure, which is why the text is
        // looked for at index 1.
        QCOMPARE(fakes.messages.shown.size(), std::size_t(2));
        QVERIFY(QString::fromStdString(fakes.messages.shown[1].text)
                    .contains(QStringLiteral("消去できませんでした")));
        // The launch is still counted and the button stays on, so the user can try again.
        QCOMPARE(view.summary().launches, std::int64_t(1));
        QVERIFY(view.findChild<QPushButton *>(QStringLiteral("btnClear"))->isEnabled());
    }

    // A journal that cannot be read now (held by another process) is not shown as empty, and is
    // read again at the next opening.
    void unreadableJournalSaysSoAndIsReadAtTheNextOpening()
    {
        FakeServices fakes;
        fakes.clock.set(fakes.clock.at(2026, 12, 16, 12));
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 16, 8, 0, 0));
        fakes.journal.readable = false;
        {
            TfrmHistory view(nullptr, fakes.journal, fakes.clock, fakes.messages);
            auto *empty = view.findChild<QLabel *>(QStringLiteral("lblEmpty"));
            // One label serves both the empty and the unreadable journal, so the test checks the
            // text as well: it must tell of the failed read and must not claim that there are no
            // records yet.
            QVERIFY(!view.readable());
            QVERIFY(!empty->isHidden());
            QVERIFY(empty->text().contains(QStringLiteral("読み込めませんでした")));
            QVERIFY(!empty->text().contains(QStringLiteral("まだ記録がありません")));
            QVERIFY(!view.findChild<QPushButton *>(QStringLiteral("btnClear"))->isEnabled());
            // The album gets no media player factory here and has to open without one.
            TfrmAlbum album(nullptr, fakes.journal, TSettings(), fakes.files, nullptr);
            QVERIFY(!album.readable());
            QVERIFY(album.findChild<QLabel *>(QStringLiteral("lblTotal"))
                        ->text()
                        .contains(QStringLiteral("読み込めませんでした")));
        }
        fakes.journal.readable = true;
        // The hold has ended, and a new view finds the launch that was there all along.
        TfrmHistory again(nullptr, fakes.journal, fakes.clock, fakes.messages);
        QVERIFY(again.readable());
        QCOMPARE(again.summary().launches, std::int64_t(1));
        QVERIFY(again.findChild<QLabel *>(QStringLiteral("lblEmpty"))->isHidden());
    }

    void albumShowsHeardGreetingsAndHidesTheRest()
    {
        FakeServices fakes;
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 14, 7, 0, 0));
        // The greeting of the day before once more: it adds no second entry to the album and must
        // not replace the first date.
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 15, 7, 0, 0));
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 16, 10, 3, 2));
        TempDir dir;
        TSettings settings;
        settings.name1 = "山田";
        settings.name2 = "太郎";
        settings.wavedir = dir.path();
        settings.waveplay = 1;
        const TMessageEntry &entry = MessageTables[0][0];
        // The tables write voice paths with backslashes, so they are turned into slashes before
        // the folders and files are made on this system.
        for (std::string_view voice : {entry.voice1, entry.voice2}) {
            std::string path = dir.path() + std::string(voice);
            for (char &c : path)
                c = c == '\\' ? '/' : c;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            // Four bytes are enough, since the fake player notes what it is asked to play and
            // makes no sound.
            std::ofstream(path) << "RIFF";
        }
        TfrmAlbum album(nullptr, fakes.journal, settings, fakes.files, &fakes.media);
        QCOMPARE(album.album().heard, 2);
        // 215 is 205 greetings plus one birthday notice for each of the ten characters. A change
        // to the tables changes this number.
        QVERIFY(album.findChild<QLabel *>(QStringLiteral("lblTotal"))
                    ->text()
                    .endsWith(QStringLiteral("2 / 215")));
        auto *characters = album.findChild<QListWidget *>(QStringLiteral("lstChara"));
        auto *greetings = album.findChild<QListWidget *>(QStringLiteral("lstGreeting"));
        QCOMPARE(characters->count(), kCharacterCount);
        // A character's page holds its greetings and one birthday row, hence count + 1.
        QVERIFY(characters->item(0)->text().endsWith(
            QStringLiteral("1 / %1").arg(MessageTables[0].count + 1)));
        QCOMPARE(greetings->count(), int(MessageTables[0].count) + 1);
        QVERIFY(greetings->item(0)->text().startsWith(QStringLiteral("2026/12/14")));
        QVERIFY(greetings->item(0)->text().contains(QStringLiteral("太郎")));
        // Row 0 is the one greeting of this character that was heard. The others, the birthday row
        // included, keep their text masked.
        for (int row = 1; row < greetings->count(); ++row)
            QVERIFY(greetings->item(row)->text().startsWith(QStringLiteral("？？？")));

        // The first row is chosen at opening: drawn as the greeting window would, and voiced.
        auto *preview = album.findChild<TGreetingPreview *>(QStringLiteral("prvGreeting"));
        QCOMPARE(preview->line1(),
                 QString::fromStdString(ExpandNames(entry.line1, "山田", "太郎")));
        QCOMPARE(fakes.media.played.size(), std::size_t(1));
        // A greeting's second voice waits for the first to end, so the fake has to report the end.
        // QTRY_COMPARE lets the event loop run until the next one starts; with no second voice the
        // count stays at 1.
        fakes.media.finish(MediaPlayer::Outcome::Successful);
        QTRY_COMPARE(fakes.media.played.size(), std::size_t(entry.voice2.empty() ? 1 : 2));

        // An unheard greeting gives away when it can be heard but not its words: no preview, a
        // hint in the label and nothing to replay.
        greetings->setCurrentRow(1);
        QVERIFY(preview->isHidden());
        QVERIFY(album.findChild<QLabel *>(QStringLiteral("lblHeard"))
                    ->text()
                    .contains(QString::fromStdString(EntryHint(MessageTables[0][1]))));
        QVERIFY(!album.findChild<QPushButton *>(QStringLiteral("btnPlay"))->isEnabled());

        // Choosing another character refills the greeting list, and row 2 there is entry 2, heard
        // on 16 December.
        characters->setCurrentRow(3);
        QVERIFY(greetings->item(2)->text().startsWith(QStringLiteral("2026/12/16")));

        // The album's voices follow the greeting's rule: voices off, or the speaker's not in use,
        // play nothing.
        for (const auto &[waveplay, usewave] : {std::pair{0, "1111111111"}, {1, "0111111111"}}) {
            // Each pair switches off one condition and leaves the other on: first the voices as a
            // whole with every speaker in use, then the voice of speaker 0, whose mark is the
            // first character of usewave.
            settings.waveplay = waveplay;
            settings.usewave = usewave;
            // A fresh factory starts with an empty list, so voices played earlier do not count. It
            // is declared before the album and so outlives it.
            FakeMediaPlayerFactory silent;
            TfrmAlbum quiet(nullptr, fakes.journal, settings, fakes.files, &silent);
            QVERIFY(silent.played.empty());
        }
    }

    // Every hint of a greeting not yet heard is read whole, in the list and under the preview,
    // and is never set in brackets within the list's brackets.
    void albumHintsFitTheirRowAndLabel()
    {
        FakeServices fakes;
        TfrmAlbum album(nullptr, fakes.journal, TSettings(), fakes.files, &fakes.media);
        // The journal is empty, so the rows show hints. Showing the form lays it out, which gives
        // the list and the label the widths measured below.
        album.show();
        auto *characters = album.findChild<QListWidget *>(QStringLiteral("lstChara"));
        auto *greetings = album.findChild<QListWidget *>(QStringLiteral("lstGreeting"));
        auto *heard = album.findChild<QLabel *>(QStringLiteral("lblHeard"));
        // Misfits are gathered and reported together, so one run lists the hints that need
        // shortening instead of stopping at the first.
        QStringList cut;
        for (int c = 0; c < kCharacterCount; ++c) {
            characters->setCurrentRow(c);
            for (int row = 0; row < greetings->count(); ++row) {
                greetings->setCurrentRow(row);
                const QString item = greetings->item(row)->text();
                if (item.count(QStringLiteral("（")) != 1)
                    cut << QStringLiteral("brackets: ") + item;
                // The text must leave 8 pixels to spare: one of 195 pixels in a viewport of 200
                // counts as cut.
                if (QFontMetrics(greetings->font()).horizontalAdvance(item) + 8 >
                    greetings->viewport()->width())
                    cut << QStringLiteral("list: ") + item;
                if (QFontMetrics(heard->font()).horizontalAdvance(heard->text()) > heard->width())
                    cut << QStringLiteral("label: ") + heard->text();
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The album's voices follow the greeting's rule: only a regular file is a voice file. Anything
    // else in its place (a named pipe, which would block whoever opens it, a link to one, a folder)
    // is not installed: the heard greeting is drawn, nothing plays and there is nothing to replay.
    void albumPlaysNothingButRegularVoiceFiles_data()
    {
        // Qt Test calls the test of the same name once for each row added here.
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << QStringLiteral("fifo");
        QTest::newRow("link to a named pipe") << QStringLiteral("link");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    void albumPlaysNothingButRegularVoiceFiles()
    {
        QFETCH(QString, kind);
        FakeServices fakes;
        fakes.journal.record(Launch(fakes.clock, 2026, 12, 14, 7, 0, 0));
        TempDir dir;
        TSettings settings;
        settings.wavedir = dir.path();
        const TMessageEntry &entry = MessageTables[0][0];
        for (std::string_view voice : {entry.voice1, entry.voice2}) {
            // An empty name would leave the path of the folder itself, where mkfifo fails because
            // something is already there.
            if (voice.empty())
                continue;
            std::string path = dir.path() + std::string(voice);
            for (char &c : path)
                c = c == '\\' ? '/' : c;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            if (kind == QStringLiteral("folder")) {
                std::filesystem::create_directory(path);
            } else if (kind == QStringLiteral("link")) {
                // The pipe gets a name of its own and the voice's path is a link to it, so judging
                // the link without following it would not be enough.
                QCOMPARE(mkfifo((path + ".pipe").c_str(), 0600), 0);
                std::filesystem::create_symlink(path + ".pipe", path);
            } else {
                QCOMPARE(mkfifo(path.c_str(), 0600), 0);
            }
        }
        TfrmAlbum album(nullptr, fakes.journal, settings, fakes.files, &fakes.media);
        QVERIFY(!album.findChild<TGreetingPreview *>(QStringLiteral("prvGreeting"))->isHidden());
        QVERIFY(fakes.media.played.empty());
        QVERIFY(!album.findChild<QPushButton *>(QStringLiteral("btnPlay"))->isEnabled());
        // Called directly, the handler runs although its button is disabled, so it has to refuse
        // by itself.
        album.btnPlayClick();
        QVERIFY(fakes.media.played.empty());
    }

  private:
    // Handed to CreateDataForm as owner. As a member it lives until after cleanupTestCase has
    // freed the form.
    QWidget m_owner;
};

// Makes the QApplication and runs the slots. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestFrmJournal)
#include "test_frmjournal.moc"
