// The greeting window with a fake clock, registry and media player, the launch history in a
// temporary folder: its texts and layout, the birthday line, the launch number's style, the
// drawing of both characters, and the voice sequence up to the window's closing.

#include "content/tables.h"
#include "controls/formsupport.h"
#include "controls/textoutline.h"
#include "counter/frmcount.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"
#include "support/counterharness.h"
#include "support/counterprobe.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace {

// Takes pointer and length rather than a C string, since a string_view need not end in a null; the
// bytes are read as UTF-8.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// True when the day is the birthday of a character in the profile table, not just of the pair on
// show. LocalTime counts months from 0 and the profiles from 1, so mon 3 matches birthMonth 4; the
// day of the month needs no shift.
bool IsBirthday(const LocalTime &t)
{
    for (const TCharacterProfile &p : CharacterProfiles) {
        if (p.birthMonth == t.mon + 1 && p.birthDay == t.mday)
            return true;
    }
    return false;
}

} // namespace

// Each test prepares the harness first (clock, registry values, history, voice files), then builds
// the window on the harness's services and calls FormCreate. The order matters: the constructor
// already reads settings, and FormCreate may show the window at once. Later steps are driven
// either by the event loop or by calling the timer slots directly, which spares the real waiting
// time.
class TestFrmCount : public QObject {
    Q_OBJECT

    // Everything one window needs, fresh for every test; the current folder is a temporary one.
    struct Harness : CounterHarness {
        // The history as a previous launch left it.
        void history(std::uint32_t count, std::int64_t lastTime)
        {
            // The record is made as of 1 April 2025, the date elapsedLine later expects in
            // lblDate; only the count and the last launch time are replaced. The stored count is
            // the number the next window displays: 42 here appears as "42", and 1 as the
            // first-launch wording.
            TLaunchRecord r = NewLaunchRecord(clock.at(2025, 4, 1, 9, 0, 0));
            r.count = count;
            // The record holds 32-bit seconds, so lastTime has to lie before 2038; the tests use
            // moments in 2026.
            r.lastTime = static_cast<std::int32_t>(lastTime);
            dir.write(kHistoryFileName, EncodeLaunchRecord(r));
        }
        // Installs the voice entries under <dir>/WAVE and turns voices on.
        void installVoices(std::initializer_list<std::string_view> entries)
        {
            key()["waveplay"] = 1;
            // The entries are appended to this folder name with no separator added, so an entry
            // has to bring its own leading one to land below WAVE. An empty entry would name the
            // folder itself, which is why the callers first search for a greeting whose voice
            // fields are filled.
            key()["wavedir"] = dir.file("WAVE");
            for (std::string_view entry : entries) {
                std::string path = dir.file("WAVE") + std::string(entry);
                // The entries may use backslashes, which are ordinary characters in a Linux file
                // name; without the change the folders in an entry would become part of one long
                // name.
                for (char &c : path)
                    c = c == '\\' ? '/' : c;
                // An ofstream does not create missing folders, so without this the file would
                // silently not appear and the window would find no voice.
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                // Four bytes are enough: the fake player is only asked to note the path and never
                // decodes the file.
                std::ofstream(path) << "RIFF";
            }
        }
        // Builds the path by the same joining and slash conversion as installVoices, because the
        // tests compare it character by character with what the player was given. The two have to
        // change together.
        std::string voicePath(std::string_view entry)
        {
            std::string path = dir.file("WAVE") + std::string(entry);
            for (char &c : path)
                c = c == '\\' ? '/' : c;
            return path;
        }
        // The first second of 2026 (local time) without a birthday at which the greeting of the
        // pair satisfies want.
        bool findTime(int right, int left,
                      const std::function<bool(const MessageChoice &, const TMessageEntry &)> &want)
        {
            // Samples the year in steps of 7 hours and 13 seconds. From midnight the times run
            // 07:00:13, 14:00:26, 21:00:39, 04:00:52 and so on; as 7 and 24 share no factor, 24
            // steps, about a week, touch every hour of the day, and the 13 seconds slowly shift
            // the minutes too. That makes some 1,240 samples, so a greeting bound to an hour or a
            // season can be met without trying each second.
            for (std::int64_t t = clock.at(2026, 1, 2, 0, 0, 0);
                 t < clock.at(2026, 12, 30, 0, 0, 0); t += 3600 * 7 + 13) {
                LocalTime tm;
                clock.toLocal(t, tm);
                // On a birthday the window replaces the line about the previous launch with the
                // birthday line, which would upset the tests that expect the usual texts.
                if (IsBirthday(tm))
                    continue;
                const MessageChoice m = SelectMessage(right, left, tm, "山田", "太郎");
                // want receives both forms of the greeting: the choice, whose lines already have
                // the names filled in, and the raw table entry, which still holds %1 and %2. The
                // index counts within the table of the right character.
                if (want(m, MessageTables[right][std::size_t(m.msgIndex)])) {
                    // The clock moves only on success and then stays at the moment found, so a
                    // window built afterwards greets with the entry that want accepted. On failure
                    // it is left as it was and the caller's QVERIFY ends the test.
                    clock.set(t);
                    return true;
                }
            }
            return false;
        }
        // The raw table entry for the clock's present time. It repeats the selection made in
        // findTime, so it gives the entry found there as long as the clock has not been moved and
        // the same pair is passed.
        const TMessageEntry &entryAt(int right, int left)
        {
            LocalTime tm;
            clock.toLocal(clock.now(), tm);
            const MessageChoice m = SelectMessage(right, left, tm, "山田", "太郎");
            return MessageTables[right][std::size_t(m.msgIndex)];
        }
    };

    // Made by init and released by cleanup, around every test function and every data row. The
    // windows are local to the tests and use its services, so they are gone before it is.
    std::unique_ptr<Harness> h;

    // Finds a child by its object name and ends the whole run if it is missing, so callers can use
    // the result without a null check. QVERIFY cannot serve here, because it returns without a
    // value.
    template <typename T> T *child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    QLabel *label(QWidget &w, const char *name) { return child<QLabel>(w, name); }
    QTimer *timer(QWidget &w, const char *name) { return child<QTimer>(w, name); }

    // Runs the event loop until the window has started its voices (or found nothing to play).
    static bool voicesStarted(TfrmCount &w)
    {
        // Step 0 means that nothing has been decided yet. Any other value ends the wait, be it 1
        // for a first voice under way or kVoicesDone for nothing to play, so callers still have to
        // check which one it was. False means three seconds passed without a change.
        return QTest::qWaitFor([&w] { return CounterProbe::voiceStep(w) != 0; }, 3000);
    }

    // Counts the window's paint events and notes how many plays had started at the first one;
    // with swallow, the window never gets them, as one that is covered up.
    struct PaintWatch : QObject {
        const FakeMediaPlayerFactory &media;
        bool swallow;
        int paints = 0;
        // Also 0 when no paint ever came, so a test has to check paints before it draws a
        // conclusion from this.
        std::size_t playsAtFirstPaint = 0;
        PaintWatch(const FakeMediaPlayerFactory &media, bool swallow = false)
            : media(media), swallow(swallow)
        {
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Paint)
                return false;
            // The count is raised after the comparison, so only the first paint event, which sees
            // 0, takes the note.
            if (paints++ == 0)
                playsAtFirstPaint = media.played.size();
            // True from an event filter stops the event, so the window's own paint handler does
            // not run; false passes it on.
            return swallow;
        }
    };

  private slots:
    void init() { h = std::make_unique<Harness>(); }
    void cleanup() { h.reset(); }

    void windowFrame()
    {
        // A condition that accepts everything merely moves the clock to the first sampled time
        // that is no birthday.
        QVERIFY(h->findTime(0, 1, [](auto &, auto &) { return true; }));
        TfrmCount w(h->services);
        QCOMPARE(w.windowTitle(), QStringLiteral("すずらん起動カウンター"));
        QCOMPARE(w.size(), QSize(416, 96));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w.windowType(), Qt::Tool);
        // Qt sets this attribute by itself only for plain windows, not for tool windows; without
        // it, closing this window would not let the application end.
        QVERIFY(w.testAttribute(Qt::WA_QuitOnClose));
        // Constructing the window does not show it; that is left to FormCreate or to the end of
        // the delay.
        QVERIFY(!w.isVisible());
        QCOMPARE(label(w, "lblRight1")->font().pixelSize(), 16);
        QVERIFY(label(w, "lblRight1")->font().bold());
        QVERIFY(label(w, "lblRight1")->font().families().contains(QStringLiteral("IPAPGothic")));
    }

    // Shown at once or after its delay: off the panels, without the focus, with its close box
    // alone, and centred on the screen together with the frame the window manager adds.
    void shownOffPanelsCentredWithItsFrame_data()
    {
        QTest::addColumn<int>("delay");
        QTest::newRow("at once") << 0;
        QTest::newRow("after the delay") << 1;
    }

    void shownOffPanelsCentredWithItsFrame()
    {
        QFETCH(int, delay);
        QVERIFY(h->findTime(0, 1, [](auto &, auto &) { return true; }));
        h->key()["delaytimer"] = delay;
        // Left, right, top and bottom, as the adjustment below applies them. All four differ, so a
        // mixed-up side shows in the result. The frame makes 426 by 134 pixels of the window's 416
        // by 96.
        h->windows.frame = {4, 6, 30, 8};
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        if (delay > 0) {
            QVERIFY(!w.isVisible());
            // Calling the slot by hand stands for the end of the one-second delay.
            w.timDelayTimer();
        }
        QVERIFY(w.isVisible());
        QCOMPARE(h->windows.offPanels, std::set<std::uintptr_t>{w.winId()});
        QCOMPARE(h->windows.framed, std::set<std::uintptr_t>{w.winId()});
        QVERIFY(w.testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(w.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(w.windowHandle()->flags() & Qt::WindowCloseButtonHint);
        QVERIFY(
            !(w.windowHandle()->flags() & (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                           Qt::WindowMaximizeButtonHint)));
        // On a screen of 1920 by 1080 the framed window leaves 1920 - 426 = 1494 pixels, 747 on
        // either side, and 1080 - 134 = 946, 473 above and below. QRect's right and bottom are the
        // last pixels inside, for both rectangles, so the margins compare directly.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer = w.geometry().adjusted(-4, -30, 6, 8);
        // Equal margins on either side, but for the half pixel an odd difference leaves.
        QVERIFY(qAbs((outer.left() - screen.left()) - (screen.right() - outer.right())) <= 1);
        QVERIFY(qAbs((outer.top() - screen.top()) - (screen.bottom() - outer.bottom())) <= 1);
    }

    void firstLaunchTexts()
    {
        // No history is written beforehand, which is what makes this the first launch.
        QVERIFY(h->findTime(0, 1, [](auto &, auto &) { return true; }));
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        LocalTime tm;
        h->clock.toLocal(h->clock.now(), tm);
        // The date of the first launch, here today's. The year counts from 1900 and the month from
        // 0, so both are shifted for the text.
        QCOMPARE(label(w, "lblDate")->text(),
                 QString::asprintf("%4d/%02d/%02d", tm.year + 1900, tm.mon + 1, tm.mday));
        QCOMPARE(label(w, "lblL1")->text(), QStringLiteral("から"));
        QCOMPARE(label(w, "lblCount")->text(), QStringLiteral("初めて"));
        QCOMPARE(label(w, "lblL2")->text(), QStringLiteral("の起動です"));
        QCOMPARE(label(w, "lblL3")->text(),
                 QStringLiteral("いらっしゃいませ。Melﾎﾟﾌﾟﾗへようこそ。"));
        // isHidden asks about the label's own state, whereas isVisible would also be false merely
        // because the window is not on screen.
        QVERIFY(label(w, "lblLast")->isHidden());
        QVERIFY(label(w, "lblL4")->isHidden());
        const MessageChoice m = SelectMessage(0, 1, tm, "山田", "太郎");
        QCOMPARE(label(w, "lblRight1")->text(), Q(m.line1));
        QVERIFY(w.isVisible());
        QVERIFY(label(w, "imgBack")->isVisible());
        // With no voice files installed the sequence goes straight from 0 to kVoicesDone, and no
        // player is created for it.
        QVERIFY(voicesStarted(w));
        QCOMPARE(CounterProbe::voiceStep(w), kVoicesDone);
        QCOMPARE(h->media.created, 0);
        QVERIFY(timer(w, "timClose")->isActive());
        QCOMPARE(timer(w, "timClose")->interval(), 5000);
        // The history is written on a thread of its own while the window appears.
        QTRY_VERIFY_WITH_TIMEOUT(h->files.exists(h->dir.file(kHistoryFileName)), 3000);
    }

    void oneLineAndTwoLineGreetings()
    {
        QVERIFY(h->findTime(0, 1, [](auto &, const TMessageEntry &e) { return e.line2.empty(); }));
        {
            TfrmCount w(h->services);
            QVERIFY(w.FormCreate());
            // A single line sits at 18, midway between the 8 and 28 that two lines take.
            QCOMPARE(label(w, "lblRight1")->y(), 18);
            QVERIFY(label(w, "lblRight2")->isHidden());
        }
        // The search starts again from January, so the clock may also move back; the first window
        // is already destroyed by its inner scope.
        QVERIFY(h->findTime(0, 1, [](auto &, const TMessageEntry &e) { return !e.line2.empty(); }));
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QCOMPARE(label(w, "lblRight1")->y(), 8);
        QCOMPARE(label(w, "lblRight2")->y(), 28);
        QVERIFY(!label(w, "lblRight2")->isHidden());
        // The expected text is filled in by hand here, so the check does not lean on the code that
        // expands the names for the window.
        QCOMPARE(label(w, "lblRight2")->text(),
                 Q(h->entryAt(0, 1).line2).replace("%1", "山田").replace("%2", "太郎"));
    }

    void greetingStaysInsideItsBubble()
    {
        // Every greeting of every character, with names of six full-width characters (the
        // longest the settings window accepts), fits before the bubble's right edge as it is.
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        // Three pixels are kept free for the bubble's border; both fitting tests use this same
        // limit.
        const int right = child<QWidget>(w, "shpRight")->geometry().right() - 3;
        const QLabel *first = label(w, "lblRight1");
        const QLabel *second = label(w, "lblRight2");
        for (int c = 0; c < kCharacterCount; ++c) {
            // The bound is inclusive, so the entry at index count is measured too.
            for (std::size_t i = 0; i <= MessageTables[c].count; ++i) {
                const TMessageEntry &e = MessageTables[c][i];
                for (auto [line, text] : {std::pair(first, e.line1), std::pair(second, e.line2)}) {
                    const QString shown = Q(ExpandNames(text, "ＷＷＷＷＷＷ", "ＷＷＷＷＷＷ"));
                    const int width = line->fontMetrics().horizontalAdvance(shown);
                    // x plus the width is the first pixel after the text, so the text itself ends
                    // before the limit.
                    QVERIFY2(line->x() + width <= right,
                             qPrintable(QStringLiteral("%1 (%2 px)").arg(shown).arg(width)));
                }
            }
        }
    }

    void overlongGreetingIsFittedIntoItsBubble()
    {
        // Names stored by other means can make a line far wider than the bubble.
        h->key()["name1"] = std::string(60, 'W');
        h->key()["name2"] = std::string(60, 'W');
        // Only a line with a placeholder grows with the names, so the greeting has to contain one
        // for the long names to matter.
        QVERIFY(h->findTime(0, 1, [](auto &, const TMessageEntry &e) {
            return std::string_view(e.line1).find("%") != std::string_view::npos;
        }));
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QLabel *line = label(w, "lblRight1");
        const int right = child<QWidget>(w, "shpRight")->geometry().right() - 3;
        // The fitting has two means, and this line needs both: the size goes down from 16 but not
        // below 10 pixels, and the letters are condensed to a stretch below 100.
        QVERIFY(line->font().pixelSize() < 16);
        QVERIFY(line->font().pixelSize() >= 10);
        QVERIFY(line->font().stretch() < 100);
        QVERIFY(line->geometry().right() < right);
        // The label's box and the drawn text are checked separately, because text can reach beyond
        // the box of its label.
        QVERIFY(line->x() + DrawnWidth(line->font(), line->text()) <= right);
        // Fitted, never cut: the whole line with both names stays.
        const std::string names(60, 'W');
        QCOMPARE(line->text(), Q(ExpandNames(h->entryAt(0, 1).line1, names, names)));
    }

    void namesOutsideTheJapaneseFontFallBackToOtherFonts()
    {
        // The labels skip fontconfig's fallback fonts while the Japanese font holds every
        // character, and get them back for a name it lacks (here an Arabic letter).
        QVERIFY(h->findTime(0, 1, [](auto &, const TMessageEntry &e) {
            return std::string_view(e.line1).find("%") != std::string_view::npos;
        }));
        {
            TfrmCount w(h->services);
            QVERIFY(w.FormCreate());
            QCOMPARE(label(w, "lblRight1")->font().styleStrategy(), QFont::NoFontMerging);
        }
        // These two bytes are the UTF-8 form of U+0628: 0xD8 carries 0x18 and 0xA8 carries 0x28,
        // and 0x18 * 64 + 0x28 = 0x628.
        h->key()["name1"] = std::string("\xd8\xa8");
        h->key()["name2"] = std::string("\xd8\xa8");
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        const QLabel *line = label(w, "lblRight1");
        QVERIFY(line->text().contains(QChar(0x0628)));
        QVERIFY(line->font().styleStrategy() != QFont::NoFontMerging);
        // Holds only if some installed font has the letter, so the machine running the test needs
        // one.
        QVERIFY(line->fontMetrics().inFontUcs4(0x0628));
        // The choice is made for each label by its own text: the date has no foreign letter and
        // keeps the Japanese font alone.
        QCOMPARE(label(w, "lblDate")->font().styleStrategy(), QFont::NoFontMerging);
    }

    void birthdayLine()
    {
        // The left character has the birthday; the right one, 2, only supplies the greeting.
        const int b = 6;
        const TCharacterProfile &p = CharacterProfiles[b];
        h->clock.set(h->clock.at(2026, p.birthMonth, p.birthDay, 20, 0, 0));
        h->key()["right"] = 2;
        h->key()["left"] = b;
        // With a previous launch 4000 seconds ago there is something to say about the elapsed
        // time, so the test shows that the birthday takes precedence. The clock has to be set
        // before this, as the time is counted back from it.
        h->history(5, h->clock.now() - 4000);
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QLabel *name = label(w, "lblLast");
        QLabel *tail = label(w, "lblL4");
        QCOMPARE(label(w, "lblL3")->text(), QStringLiteral("今日は"));
        QCOMPARE(name->text(), Q(CallNames[b][b]));
        QCOMPARE(tail->text(), QStringLiteral(" の誕生日です☆"));
        QVERIFY(name->alignment() & Qt::AlignLeft);
        QCOMPARE(name->x(), 124);
        QCOMPARE(name->width(), name->fontMetrics().horizontalAdvance(name->text()));
        // The name's box is designed 88 wide at x 124, so it ends at 212, where the tail begins.
        // The tail moves by the difference in width to stay attached: a name 48 wide puts it at
        // 212 + 48 - 88 = 172, which is 124 + 48.
        QCOMPARE(tail->x(), 212 + name->width() - 88);
        // The table keeps red in the lowest byte, then green, then blue: 0x00D7FF would be red
        // 255, green 215, blue 0. Reading it as the usual RRGGBB would swap red and blue.
        const std::uint32_t c = CharacterRows[b].colour;
        QCOMPARE(name->palette().color(QPalette::WindowText),
                 QColor(int(c & 0xff), int(c >> 8 & 0xff), int(c >> 16 & 0xff)));
        QVERIFY(!name->isHidden());
        QVERIFY(!tail->isHidden());
    }

    // A name colour too faint on the bubble's white (雅美's gold, 1.5:1) is drawn in the table's
    // colour inside a dark rim of its hue; a dark enough one (ひなた's indigo) has none.
    void birthdayNameOutline_data()
    {
        QTest::addColumn<int>("character");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("gold") << 3 << true;
        QTest::newRow("indigo") << 4 << false;
    }

    void birthdayNameOutline()
    {
        QFETCH(int, character);
        QFETCH(bool, outlined);
        const TCharacterProfile &p = CharacterProfiles[character];
        h->clock.set(h->clock.at(2026, p.birthMonth, p.birthDay, 20, 0, 0));
        h->key()["right"] = 2;
        h->key()["left"] = character;
        h->history(5, h->clock.now() - 4000);
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QLabel *name = label(w, "lblLast");
        const std::uint32_t c = CharacterRows[character].colour;
        const QColor colour(int(c & 0xff), int(c >> 8 & 0xff), int(c >> 16 & 0xff));
        QCOMPARE(name->palette().color(QPalette::WindowText), colour);
        const auto *effect = qobject_cast<TextOutlineEffect *>(name->graphicsEffect());
        // A label without an effect gives null from the cast, so one comparison covers both rows.
        // The indigo row then ends, since the rest uses the effect.
        QCOMPARE(effect != nullptr, outlined);
        if (!outlined)
            return;
        QVERIFY(ContrastOnWhite(effect->outline()) >= 4.5);
        QVERIFY(std::abs(effect->outline().hue() - colour.hue()) <= 4);
        // On screen: dark pixels, readable on white, lie round the ink in the name's own colour
        // (the gold's own antialiased edges are all fainter than the gold).
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Label coordinates are used as pixel coordinates below, which holds at a device pixel
        // ratio of 1.
        const QImage shot = w.grab().toImage();
        // One pixel more on each side, for the rim that surrounds the letters.
        const QRect area = name->geometry().adjusted(-1, -1, 1, 1);
        int dark = 0;
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor at = shot.pixelColor(x, y);
                dark += ContrastOnWhite(at) >= 4.5;
                // Only exact matches count as ink, so blended edge pixels do not. Together the two
                // totals tell an outlined name from one recoloured dark, which would have no ink,
                // and from a plain one, which would have no dark pixels.
                ink += at == colour;
            }
        QVERIFY2(dark > 40 && ink > 20,
                 qPrintable(QStringLiteral("%1 dark pixels, %2 of the ink").arg(dark).arg(ink)));
    }

    void elapsedLine()
    {
        QVERIFY(h->findTime(0, 1, [](auto &, auto &) { return true; }));
        // 90,000 seconds are 86,400 + 3,600, one day and one hour.
        h->history(42, h->clock.now() - 90000);
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QCOMPARE(label(w, "lblCount")->text(), QStringLiteral("42"));
        QCOMPARE(label(w, "lblL2")->text(), QStringLiteral("回目の起動です"));
        QCOMPARE(label(w, "lblL3")->text(), QStringLiteral("前回は"));
        QCOMPARE(label(w, "lblLast")->text(), QStringLiteral("1日と1時間"));
        QCOMPARE(label(w, "lblL4")->text(), QStringLiteral("前に起動されました"));
        QVERIFY(label(w, "lblLast")->alignment() & Qt::AlignRight);
        // The box spans x 124 to 211, and right() names the last pixel inside, hence the - 1.
        QCOMPARE(label(w, "lblLast")->geometry().right(), 124 + 88 - 1);
        // The date comes from the stored record and not from the clock, which stands in 2026.
        QCOMPARE(label(w, "lblDate")->text(), QStringLiteral("2025/04/01"));
    }

    // The spec's steps (bold to 99,999, one point smaller from 100,000, two points smaller and
    // one pixel lower from 1,000,000), and whatever the count, its drawn text stays inside its
    // 46 pixel box, clear of "から".
    void launchNumberStyle_data()
    {
        // The count is unsigned to its full 32 bits; the last row, 2^32 - 1, would come out as -1
        // if it were handled as signed.
        QTest::addColumn<std::uint32_t>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("top");
        QTest::newRow("1, the first launch") << 1u << QStringLiteral("初めて") << true << 16 << 56;
        QTest::newRow("9") << 9u << QStringLiteral("9") << true << 16 << 56;
        QTest::newRow("99,999 bold") << 99999u << QStringLiteral("99999") << true << 16 << 56;
        QTest::newRow("100,000 one point smaller")
            << 100000u << QStringLiteral("100000") << false << 15 << 56;
        QTest::newRow("999,999") << 999999u << QStringLiteral("999999") << false << 15 << 56;
        QTest::newRow("1,000,000 two points smaller, lower")
            << 1000000u << QStringLiteral("1000000") << false << 13 << 57;
        QTest::newRow("12,345,678") << 12345678u << QStringLiteral("12345678") << false << 13 << 57;
        QTest::newRow("4,294,967,295, the largest")
            << 4294967295u << QStringLiteral("4294967295") << false << 13 << 57;
    }

    void launchNumberStyle()
    {
        QFETCH(std::uint32_t, count);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, pixels);
        QFETCH(int, top);
        QVERIFY(h->findTime(0, 1, [](auto &, auto &) { return true; }));
        // The stored count is displayed as it is, so each row's number goes directly into the
        // history.
        h->history(count, h->clock.now() - 100);
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QLabel *number = label(w, "lblCount");
        QCOMPARE(number->text(), text);
        QCOMPARE(number->font().bold(), bold);
        QCOMPARE(number->font().pixelSize(), pixels);
        QCOMPARE(number->y(), top);
        const QFontMetrics metrics = number->fontMetrics();
        // Its box as designed, as high as its line (a line of the Japanese fonts passes its em).
        QCOMPARE(number->x(), 196);
        QCOMPARE(number->width(), 46);
        QVERIFY(number->height() >= std::max(16, metrics.ascent() + metrics.descent()));
        // Where the right-aligned text lands: its advance and its ink.
        const int advance = metrics.horizontalAdvance(text);
        const QRect ink = metrics.tightBoundingRect(text);
        // The text ends at the right edge of the contents, so its start follows from its advance.
        // With an advance of 40 in the box at 196, 46 wide, that is 196 + 45 + 1 - 40 = 202.
        const int origin = number->x() + number->contentsRect().right() + 1 - advance;
        // A glyph's ink can begin left of its origin, in which case the rectangle's left is
        // negative; it can also pass the advance on the right. The outermost of both is taken on
        // each side.
        const int left = origin + std::min(0, ink.left());
        const int right = origin + std::max(advance, ink.right() + 1) - 1;
        QLabel *since = label(w, "lblL1");
        const int sinceInkRight =
            since->x() + since->fontMetrics().tightBoundingRect(since->text()).right();
        QVERIFY2(left >= 196, qPrintable(QStringLiteral("drawn from x %1").arg(left)));
        // Asks for at least one empty pixel between the two texts: if から ends at 194, the number
        // may begin at 196 at the earliest.
        QVERIFY2(
            left > sinceInkRight + 1,
            qPrintable(
                QStringLiteral("drawn from x %1, から ends at x %2").arg(left).arg(sinceInkRight)));
        // 241 is the last pixel of the box, 196 + 46 - 1.
        QVERIFY2(right <= 241, qPrintable(QStringLiteral("drawn up to x %1").arg(right)));
        // Condensed only when it does not fit as designed, and then no more than it needs.
        QFont designed = number->font();
        // A copy of the label's font at its normal width, to learn whether the number would have
        // fitted without condensing. If so, the advance has to be unchanged; if not, it may end at
        // most 4 pixels short of the 46 available.
        designed.setStretch(100);
        if (QFontMetrics(designed).horizontalAdvance(text) <= 46)
            QCOMPARE(advance, QFontMetrics(designed).horizontalAdvance(text));
        else
            QVERIFY2(advance >= 42, qPrintable(QStringLiteral("%1 pixels wide").arg(advance)));
    }

    void charactersDrawnMirroredAtTheirPlaces()
    {
        h->key()["right"] = 2;
        h->key()["left"] = 5;
        QVERIFY(h->findTime(2, 5, [](auto &, auto &) { return true; }));
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        LocalTime tm;
        h->clock.toLocal(h->clock.now(), tm);
        const MessageChoice m = SelectMessage(2, 5, tm, "山田", "太郎");
        // RGB32 has no transparency, so pixel() returns fully opaque values that compare directly
        // with the sprite's colours.
        const QImage back =
            label(w, "imgBack")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        struct Place {
            int character, frame, x, y;
            bool mirrored;
        } places[] = {{2, m.rightImage, 0, 6, true}, {5, m.leftImage, 364, 6, false}};
        // The character chosen by "right" stands at the left edge and is mirrored; the one chosen
        // by "left" stands at x 364 as stored.
        for (const Place &p : places) {
            QImage mask = GetFrame(FrameKind::Mask, p.character, p.frame);
            QImage data = GetFrame(FrameKind::Data, p.character, p.frame);
            // Mask and picture have to be turned together, or the mask would select the wrong
            // pixels.
            if (p.mirrored) {
                mask = MirrorFrame(mask);
                data = MirrorFrame(data);
            }
            int figure = 0;
            for (int y = 0; y < 86; ++y) {
                // The second figure is cut by the window's edge: from x 364 only 52 of the 54
                // columns fit into 416.
                for (int x = 0; x + p.x < 416 && x < 54; ++x) {
                    // Black in the mask marks the figure; elsewhere the background shows through
                    // and is not compared.
                    if (qGray(mask.pixel(x, y)) != 0)
                        continue;
                    ++figure;
                    QCOMPARE(back.pixel(p.x + x, p.y + y), data.pixel(x, y));
                }
            }
            // Without a minimum an empty mask would pass, since no pixel would have been compared.
            QVERIFY(figure > 500);
        }
    }

    // The media player takes a while to start: the window's first frame comes before it.
    void firstVoiceFollowsTheFirstFrame_data()
    {
        QTest::addColumn<int>("delay");
        QTest::newRow("shown at once") << 0;
        QTest::newRow("shown after the delay") << 1;
    }

    void firstVoiceFollowsTheFirstFrame()
    {
        QFETCH(int, delay);
        QVERIFY(
            h->findTime(0, 1, [](auto &, const TMessageEntry &e) { return !e.voice1.empty(); }));
        h->installVoices({h->entryAt(0, 1).voice1});
        h->key()["delaytimer"] = delay;
        TfrmCount w(h->services);
        PaintWatch watch(h->media);
        // The filter has to be in place before FormCreate, which without a delay already shows the
        // window.
        w.installEventFilter(&watch);
        QVERIFY(w.FormCreate());
        // FormCreate only arranges for the voice; the player is created later, from the event
        // loop.
        QCOMPARE(h->media.created, 0);
        QTRY_COMPARE_WITH_TIMEOUT(h->media.played.size(), std::size_t(1), 3000);
        // Checked first, because the note in playsAtFirstPaint means nothing without a paint.
        QVERIFY(watch.paints > 0);
        QCOMPARE(watch.playsAtFirstPaint, std::size_t(0));
        QCOMPARE(CounterProbe::voiceStep(w), 1);
    }

    // A window that is shown but never drawn (covered by another) still speaks and closes.
    void voicesStartWhenNoFrameComes()
    {
        QVERIFY(
            h->findTime(0, 1, [](auto &, const TMessageEntry &e) { return !e.voice1.empty(); }));
        h->installVoices({h->entryAt(0, 1).voice1});
        TfrmCount w(h->services);
        PaintWatch watch(h->media, true);
        w.installEventFilter(&watch);
        QElapsedTimer clock;
        // Started before FormCreate, so the time covers everything from the showing on.
        clock.start();
        QVERIFY(w.FormCreate());
        QTRY_COMPARE_WITH_TIMEOUT(h->media.played.size(), std::size_t(1), 3000);
        // With every paint withheld, the voice comes from a wait of about a second instead; the
        // bound is a little lower because timers are not exact.
        QVERIFY(clock.elapsed() >= 900);
    }

    void twoVoicesThenClose()
    {
        QVERIFY(h->findTime(0, 1, [](auto &, const TMessageEntry &e) {
            return !e.voice1.empty() && !e.voice2.empty();
        }));
        const TMessageEntry &entry = h->entryAt(0, 1);
        h->installVoices({entry.voice1, entry.voice2});
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QVERIFY(w.isVisible());
        QVERIFY(voicesStarted(w));
        QCOMPARE(h->media.created, 1);
        QCOMPARE(h->media.played, std::vector<std::string>{h->voicePath(entry.voice1)});
        QCOMPARE(CounterProbe::voiceStep(w), 1);
        // A display tick during the voices leaves the window open; the same call closes it once
        // they are over.
        w.timCloseTimer();
        QVERIFY(w.isVisible());

        h->media.finish(MediaPlayer::Outcome::Successful);
        // The step stays at 1 during the pause and moves on only when the second voice starts.
        QCOMPARE(CounterProbe::voiceStep(w), 1);
        QVERIFY(timer(w, "timNext")->isActive());
        QCOMPARE(timer(w, "timNext")->interval(), 500);

        w.timNextTimer();
        QVERIFY(!timer(w, "timNext")->isActive());
        QCOMPARE(h->media.played.size(), std::size_t(2));
        QCOMPARE(h->media.played[1], h->voicePath(entry.voice2));
        QCOMPARE(CounterProbe::voiceStep(w), 2);
        // The second voice uses the player created for the first.
        QCOMPARE(h->media.created, 1);
        w.timCloseTimer();
        QVERIFY(w.isVisible());

        h->media.finish(MediaPlayer::Outcome::Successful);
        QCOMPARE(CounterProbe::voiceStep(w), kVoicesDone);
        w.timCloseTimer();
        QVERIFY(!w.isVisible());
        QVERIFY(h->messages.timedErrors.empty());
    }

    void secondVoiceMissingEndsAfterThePause()
    {
        QVERIFY(h->findTime(0, 1, [](auto &, const TMessageEntry &e) {
            return !e.voice1.empty() && !e.voice2.empty();
        }));
        const TMessageEntry &entry = h->entryAt(0, 1);
        // Only the first file exists. The pause begins all the same, and the gap is noticed when
        // it ends: nothing more is played, and a file that is absent brings no error box, unlike
        // one that cannot be played.
        h->installVoices({entry.voice1});
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QVERIFY(voicesStarted(w));
        h->media.finish(MediaPlayer::Outcome::Successful);
        w.timNextTimer();
        QCOMPARE(CounterProbe::voiceStep(w), kVoicesDone);
        QCOMPARE(h->media.played.size(), std::size_t(1));
        QVERIFY(!timer(w, "timNext")->isActive());
        QVERIFY(h->messages.timedErrors.empty());
    }

    // A voice file that exists but cannot be played: the error box names it, closes by itself
    // and is told to keep clear of the window; the voices are over when it shows, so the window
    // closes at its next display tick while the box may still be up, and nothing tries the
    // voice again.
    void unplayableVoiceShowsTheErrorBox_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("secondVoice");
        QTest::newRow("first voice, reported failure") << false << false;
        QTest::newRow("first voice, play cannot start") << true << false;
        QTest::newRow("second voice, reported failure") << false << true;
        QTest::newRow("second voice, play cannot start") << true << true;
    }

    void unplayableVoiceShowsTheErrorBox()
    {
        QFETCH(bool, refuse);
        QFETCH(bool, secondVoice);
        QVERIFY(h->findTime(0, 1, [](auto &, const TMessageEntry &e) {
            return !e.voice1.empty() && !e.voice2.empty();
        }));
        const TMessageEntry &entry = h->entryAt(0, 1);
        h->installVoices({entry.voice1, entry.voice2});
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        if (secondVoice) {
            QVERIFY(voicesStarted(w));
            h->media.finish(MediaPlayer::Outcome::Successful);
            // Set only after the first voice has finished, so that the refusal strikes the second
            // one.
            h->media.refusePlay = refuse;
            w.timNextTimer();
        } else {
            // Has to precede the event loop, since the first voice starts while voicesStarted
            // waits.
            h->media.refusePlay = refuse;
            QVERIFY(voicesStarted(w));
        }
        // A voice that did start gives no message until the player reports its failure; a refused
        // one has already produced the box by now.
        if (!refuse) {
            QVERIFY(h->messages.timedErrors.empty());
            h->media.finish(MediaPlayer::Outcome::Failed);
        }
        const std::string path = h->voicePath(secondVoice ? entry.voice2 : entry.voice1);
        QCOMPARE(h->messages.timedErrors.size(), std::size_t(1));
        const FakeMessageBoxes::TimedError &box = h->messages.timedErrors[0];
        QCOMPARE(box.text, "ボイスファイルを再生できません。\n" + path);
        QCOMPARE(box.seconds, 10);
        // The box receives two rectangles of the window, one with its frame and one without, so
        // they are compared with frameGeometry and geometry in turn.
        const QRect frame = w.frameGeometry();
        QCOMPARE(QRect(box.window.frame.left, box.window.frame.top, box.window.frame.width,
                       box.window.frame.height),
                 frame);
        QCOMPARE(QRect(box.window.client.left, box.window.client.top, box.window.client.width,
                       box.window.client.height),
                 w.geometry());
        QCOMPARE(CounterProbe::voiceStep(w), kVoicesDone);
        QVERIFY(!timer(w, "timNext")->isActive());
        QVERIFY(h->messages.errors.empty());
        w.timCloseTimer();
        QVERIFY(!w.isVisible());
    }

    void voicesOfAnUnselectedSpeakerStaySilent()
    {
        QVERIFY(
            h->findTime(0, 1, [](auto &, const TMessageEntry &e) { return !e.voice1.empty(); }));
        h->installVoices({h->entryAt(0, 1).voice1});
        // The first digit is 0, which silences character 0, though its file is installed and
        // voices are on. The sequence is then over at once, without a player.
        h->key()["usewave"] = std::string("0111111111");
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QVERIFY(voicesStarted(w));
        QCOMPARE(CounterProbe::voiceStep(w), kVoicesDone);
        QCOMPARE(h->media.created, 0);
    }

    void delayThenDisplayPeriod()
    {
        QVERIFY(h->findTime(0, 1, [](auto &, auto &) { return true; }));
        // Both settings are in seconds, as the interval of 1000 milliseconds below confirms.
        h->key()["delaytimer"] = 1;
        h->key()["closetimer"] = 1;
        TfrmCount w(h->services);
        QVERIFY(w.FormCreate());
        QVERIFY(!w.isVisible());
        QVERIFY(timer(w, "timDelay")->isActive());
        QCOMPARE(timer(w, "timDelay")->interval(), 1000);
        // The display period does not run during the delay; it begins when the window appears.
        QVERIFY(!timer(w, "timClose")->isActive());
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 3000);
        // The stopwatch starts after the timer, and Qt's ordinary timers may fire up to 5 percent
        // early, so 100 milliseconds are allowed. The later bound is the sum of both periods,
        // 2000, less the same allowance.
        QVERIFY(clock.elapsed() >= 900);
        QVERIFY(!timer(w, "timDelay")->isActive());
        QVERIFY(timer(w, "timClose")->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 3000);
        QVERIFY(clock.elapsed() >= 1900);
    }

    void settingOfTheWrongTypeStopsTheStart()
    {
        // Text where a number is expected, even though it reads as one.
        h->key()["right"] = std::string("3");
        // The error already leaves the constructor, so FormCreate is not reached and the launch is
        // not recorded in the history.
        QVERIFY_THROWS_EXCEPTION(RegistryError, TfrmCount(h->services));
        QVERIFY(!h->files.exists(h->dir.file(kHistoryFileName)));
    }

    void imageStoreLivesWithTheWindow()
    {
        {
            TfrmCount w(h->services);
            QVERIFY(w.FormCreate());
            // The global pointer is set while a window exists and null again after its
            // destruction, so code that draws sprites through it needs a living window.
            QVERIFY(frmData != nullptr);
        }
        QVERIFY(frmData == nullptr);
    }
};

// Supplies main with the application object that widgets need, and runs each private slot as a
// test apart from init, cleanup and the _data functions, which serve the others.
QTEST_MAIN(TestFrmCount)
#include "test_frmcount.moc"
