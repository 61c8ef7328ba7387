// The settings m_window: load, chooser, statistics, option rows and keys, menu commands, OK and
// Cancel, on the offscreen platform with fake services.

#include "content/tables.h"
#include "controls/custombitbtn.h"
#include "controls/formsupport.h"
#include "controls/updown.h"
#include "core/history.h"
#include "core/settings.h"
#include "settings/frmmain.h"
#include "settings/logic/oldmenuentries.h"
#include "settings/logic/userguide.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"
#include "support/fakeservices.h"
#include "support/tempdir.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

const char kLink[] = "すずらん起動カウンター.desktop";

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Everything a settings m_window works with, fresh for each test: a temporary folder holding the
// current folder "run", the Startup folder "autostart" and the Programs folder "apps".
struct Env : FakeServices {
    TempDir dir;
    TfrmMain::Services services{registry,     clock,     files,     paths,  messages, media,
                                shellFolders, shortcuts, shellOpen, drives, journal,  sounds};
    TSettings settings;

    // The fake clock stands at noon on 1 June 2024, so day counts do not depend on the real date.
    // The current folder is set to "run", where the tests put the RUNTALLY history.
    Env()
    {
        fs::create_directories(dir.file("run"));
        fs::create_directories(dir.file("autostart"));
        QDir::setCurrent(QString::fromStdString(dir.file("run")));
        clock.set(clock.at(2024, 6, 1, 12, 0));
        paths.executable = dir.file("prog/dodivaza");
        // The folder ends in a slash, because names such as "WAVE" and "RUNTALLY" are appended to
        // it directly.
        paths.folder = dir.file("prog/");
        shellFolders.paths[ShellFolder::Startup] = dir.file("autostart");
        shellFolders.paths[ShellFolder::Programs] = dir.file("apps");
    }
    // Indexing creates the program's key when it is missing, so this is for preparing values.
    // value() looks without creating and returns null for a missing one.
    MemoryRegistry::Key &key() { return registry.keys[kProgramKey]; }
    const MemoryRegistry::Value *value(const std::string &name)
    {
        return registry.get(kProgramKey, name);
    }
    std::string link() const { return dir.file("autostart/") + kLink; }
};

// The lookup goes by object name and type, so QWidget fits any control and QAction a menu item. A
// missing child ends the run through qFatal, which lets callers use the result without a null
// check.
template <typename T> T *Find(QWidget &m_window, const char *name)
{
    T *child = m_window.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Closes the modal dialog that opens next and reports its class name.
void CloseNextDialog(QString *className)
{
    // The timer has to be set before the dialog opens: its callback runs in the event loop of the
    // modal dialog, while the caller is still blocked in the call that opened it. The string must
    // outlive the callback. It stays empty if no modal dialog is active, and the caller's
    // comparison then fails.
    QTimer::singleShot(0, [className] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            *className = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a _data slot. Env holds the fakes and the settings, open() builds the window over
// them, and the tests drive the controls and then read the fakes. Env outlives a single window, so
// a test can reset m_window and open again to see what an earlier window left behind.
class TestFrmMain : public QObject {
    Q_OBJECT

  private slots:
    void init() { m_env = std::make_unique<Env>(); }
    void cleanup()
    {
        // The window goes first because it was built on the services and settings inside Env. The
        // order of the two members gives the same order in the destructor.
        m_window.reset();
        m_env.reset();
    }

    void loadOfAnEmptyHive();
    void loadCorrectsAndWritesBackAtOnce();
    void loadReadsInstdirAndCapturesTheSounds();
    void loadWithAWrongTypeStopsThere();
    void tabOrder();
    void labelFontsAndPlaces();
    void startupState();
    void chooserStepsAndBlinks();
    void cancelLeavesTheChoiceUnsaved();
    void statistics();
    void statisticsFitTheirPlaces_data();
    void statisticsFitTheirPlaces();
    void voiceBoxRule();
    void labelClicks();
    void optionShortcuts_data();
    void optionShortcuts();
    void digitFilter_data();
    void digitFilter();
    void nameLimit();
    void upDownTakesTheFocus();
    void startupToggle();
    void readmeAndHomePage();
    void uncheckedStartupItemHasNoBox();
    void voiceRemoval();
    void dialogs();
    void okAndCancel();

  private:
    TfrmMain &open()
    {
        // The new window is built before the assignment destroys an old one, so both would be
        // alive for a moment. Tests that open a second window therefore reset m_window first.
        m_window = std::make_unique<TfrmMain>(m_env->services, m_env->settings);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("the settings m_window did not show");
        return *m_window;
    }
    template <typename T> T *find(const char *name) { return Find<T>(*m_window, name); }

    std::unique_ptr<Env> m_env;
    std::unique_ptr<TfrmMain> m_window;
};

void TestFrmMain::loadOfAnEmptyHive()
{
    fs::create_directories(m_env->dir.file("apps/") + kOldMenuFolder);
    // The old entry is the only file in the folder, so the clean-up at load can remove the folder
    // too, as checked further down.
    std::ofstream(m_env->dir.file("apps/") + kOldMenuFolder + "/" + kOldReadmeEntry) << "x";
    TfrmMain &w = open();
    QCOMPARE(w.windowTitle(), QStringLiteral("すずらん起動カウンターの設定"));
    QCOMPARE(w.centralWidget()->size(), QSize(280, 352));
    QCOMPARE(find<QLineEdit>("edtName1")->text(), QStringLiteral("山田"));
    QCOMPARE(find<QLineEdit>("edtName2")->text(), QStringLiteral("太郎"));
    QCOMPARE(find<QLineEdit>("edtTimer")->text(), QStringLiteral("5"));
    QCOMPARE(find<QLineEdit>("edtDelay")->text(), QStringLiteral("0"));
    QVERIFY(!find<QCheckBox>("cbxWave")->isChecked());
    for (const char *name : {"cbxExit", "lblExit", "bbtWave"})
        QVERIFY2(!find<QWidget>(name)->isEnabled(), name);
    QVERIFY(!fs::exists(m_env->dir.file("apps/") + kOldMenuFolder));

    // The key: the sibling's paths, then the written-back values; never right or left.
    const std::vector<std::string> writes = {
        "runtallyexec", "runtallyfile", "closetimer", "delaytimer", "waveplay", "replace",
        "random",       "name1",        "name2",      "wavedir",    "usewave"};
    QCOMPARE(m_env->registry.writes, writes);
    QCOMPARE(std::get<std::string>(*m_env->value("runtallyexec")), m_env->paths.executable);
    QCOMPARE(std::get<std::string>(*m_env->value("runtallyfile")),
             m_env->paths.folder + "RUNTALLY");
    QCOMPARE(std::get<std::string>(*m_env->value("wavedir")), m_env->paths.folder + "WAVE");
    QCOMPARE(std::get<std::string>(*m_env->value("usewave")), std::string("1111111111"));
}

void TestFrmMain::loadCorrectsAndWritesBackAtOnce()
{
    // A valid "right" next to bad neighbours: there are ten characters, 0 to 9, so left 12 is out
    // of range. The close time 0 and the delay 10 are replaced by 5 and 0.
    m_env->key()["right"] = 3;
    m_env->key()["left"] = 12;
    m_env->key()["closetimer"] = 0;
    m_env->key()["delaytimer"] = 10;
    m_env->key()["waveplay"] = 7;
    m_env->key()["replace"] = 1;
    m_env->key()["name1"] = std::string("ながいみょうじです");
    open();
    QCOMPARE(find<QLineEdit>("edtTimer")->text(), QStringLiteral("5"));
    QCOMPARE(find<QLineEdit>("edtDelay")->text(), QStringLiteral("0"));
    QCOMPARE(std::get<std::int32_t>(*m_env->value("closetimer")), 5);
    QCOMPARE(std::get<std::int32_t>(*m_env->value("delaytimer")), 0);
    QCOMPARE(std::get<std::int32_t>(*m_env->value("left")), 12); // only OK writes right and left
    // The registry keeps the 12 while the window works with character 0, whose name the label
    // shows.
    QCOMPARE(m_env->settings.left, 0);
    QCOMPARE(find<QLabel>("lblLeft")->text(), Q(CharacterProfiles[0].fullName));
    // This name has nine characters, more than the six that can be typed. Loading does not shorten
    // it.
    QCOMPARE(find<QLineEdit>("edtName1")->text(), QStringLiteral("ながいみょうじです"));
    // A nonzero waveplay ticks the voice box, whose rule enables the sound-replacement row.
    QVERIFY(find<QCheckBox>("cbxWave")->isChecked());
    QVERIFY(find<QCheckBox>("cbxExit")->isChecked());
    for (const char *name : {"cbxExit", "lblExit", "bbtWave"})
        QVERIFY2(find<QWidget>(name)->isEnabled(), name);
}

void TestFrmMain::loadReadsInstdirAndCapturesTheSounds()
{
    m_env->key()["instdir"] = std::string("/srv/game");
    // An exit sound already saved in the key wins over the scheme's exit.wav. No start sound is
    // saved, so that one is taken from the scheme.
    m_env->key()["systemexit"] = std::string("kept.wav");
    m_env->registry.keys[kStartSoundKey][""] = std::string("start.wav");
    m_env->registry.keys[kExitSoundKey][""] = std::string("exit.wav");
    open();
    QCOMPARE(m_env->settings.wavedir, std::string("/srv/game/WAVE"));
    QCOMPARE(std::get<std::string>(*m_env->value("wavedir")), std::string("/srv/game/WAVE"));
    QCOMPARE(m_env->settings.systemstart, std::string("start.wav"));
    QCOMPARE(m_env->settings.systemexit, std::string("kept.wav"));
    QVERIFY2(!m_env->value("systemstart"), "the saved sounds are written by OK only");
}

void TestFrmMain::loadWithAWrongTypeStopsThere()
{
    // A string where a number is expected gives one error message and ends the load. The
    // registered link shows how far it came, since the Startup state is found before the values
    // are read.
    m_env->key()["closetimer"] = std::string("3");
    m_env->shortcuts.starting.insert(m_env->link());
    open();
    QCOMPARE(m_env->messages.errors.size(), std::size_t(1));
    QVERIFY2(find<QAction>("mnuStartUp")->isChecked(), "the steps before the error ran");
    // In an undisturbed load "runtallyexec" is the first value written and "usewave" the last.
    // Neither is there, so the load stopped before its writes.
    QVERIFY(!m_env->value("runtallyexec"));
    QVERIFY(!m_env->value("usewave"));
    QVERIFY(find<QWidget>("bevDay")->isVisibleTo(m_window.get()));
    // The panel keeps its captions as designed, and nothing is drawn over them.
    QList<QLabel *> shown;
    for (QLabel *label : m_window->centralWidget()->findChildren<QLabel *>())
        if (label->objectName() != QLatin1String("imgBack") && label->isVisibleTo(m_window.get()))
            shown << label;
    QVERIFY(shown.contains(find<QLabel>("lblDay1")));
    // The inner loop starts behind the outer one, so each pair is compared once and no label is
    // compared with itself.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                     qPrintable(shown[i]->objectName() + " overlaps " + shown[j]->objectName()));
    QTest::qWait(900); // the chooser keeps ticking without an error
    QCOMPARE(m_env->messages.errors.size(), std::size_t(1));
}

void TestFrmMain::tabOrder()
{
    m_env->key()["waveplay"] = 1; // every control of the chain enabled
    TfrmMain &w = open();
    w.activateWindow();
    // Keyboard focus needs an active window. Without one focusWidget() returns null, and the calls
    // on it below would crash.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    find<QWidget>("bbtRight")->setFocus(Qt::TabFocusReason);
    // The up-downs take no focus: Tab goes from each one-digit box to the next control.
    const QStringList expected = {"bbtRight", "bbtLeft",   "edtName1", "edtName2", "edtTimer",
                                  "edtDelay", "cbxWave",   "cbxExit",  "cbxRand",  "bbtWave",
                                  "bbtOk",    "bbtCancel", "bbtRight"};
    // Thirteen names take twelve Tab presses. The last must land on bbtRight again, which shows
    // that the chain closes.
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < int(expected.size()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestFrmMain::labelFontsAndPlaces()
{
    TfrmMain &w = open();
    for (const QLabel *label : w.centralWidget()->findChildren<QLabel *>()) {
        // imgBack holds the background and is a QLabel too, so the search finds it although the
        // font rules do not concern it.
        if (label->objectName() == QLatin1String("imgBack"))
            continue;
        const QByteArray name = label->objectName().toLatin1();
        QCOMPARE(label->font().pixelSize(), 12);
        QVERIFY2(label->font().families().contains(QStringLiteral("IPAPGothic")), name);
    }
    for (const char *name : {"lblChara", "lblValue", "lblRight", "lblLeft", "lblInit", "lblTotal"})
        QVERIFY2(find<QLabel>(name)->font().bold(), name);
    QVERIFY(find<QLabel>("lblValue")->font().italic());
    QVERIFY(!find<QLabel>("lblDay1")->font().bold());
    // The accelerator's "M" of "名前(M)" gets room for its strokes.
    QVERIFY(QFontMetrics(find<QLabel>("lblname2")->font()).horizontalAdvance(QLatin1Char('M')) >=
            8);
    // The section titles are centred over their frames.
    for (const auto &[title, frame] :
         {std::pair{"lblChara", "bevChara"}, {"lblValue", "bevValue"}}) {
        // Twice the centre is compared to stay in whole numbers, so a difference of 2 means one
        // pixel. A frame at 4 with width 273 gives 281, and a title at 100 with width 80 gives
        // 280, which passes.
        const QRect t = find<QLabel>(title)->geometry();
        const QRect f = find<QWidget>(frame)->geometry();
        QVERIFY2(std::abs(2 * t.x() + t.width() - 2 * f.x() - f.width()) <= 2, title);
    }
}

void TestFrmMain::startupState()
{
    // Three openings cover a known folder without registration, the same folder with it, and no
    // folder at all. In the last case the item is disabled and the link path is empty.
    open();
    QVERIFY(find<QAction>("mnuStartUp")->isEnabled());
    QVERIFY(!find<QAction>("mnuStartUp")->isChecked());
    QCOMPARE(m_window->startupLinkPath(), m_env->link());
    m_window.reset();

    m_env->shortcuts.starting.insert(m_env->link());
    open();
    QVERIFY(find<QAction>("mnuStartUp")->isEnabled());
    QVERIFY(find<QAction>("mnuStartUp")->isChecked());
    m_window.reset();

    m_env->shellFolders.paths.clear();
    open();
    QVERIFY(!find<QAction>("mnuStartUp")->isEnabled());
    QCOMPARE(m_window->startupLinkPath(), std::string());
}

void TestFrmMain::chooserStepsAndBlinks()
{
    // One click on each side tests both the wrap and the plain step: 9 goes to 0 on the right, and
    // 8 goes to 9 on the left.
    m_env->key()["right"] = 9;
    m_env->key()["left"] = 8;
    TfrmMain &w = open();
    auto *right = find<TCustomBitBtn>("bbtRight");
    auto *left = find<TCustomBitBtn>("bbtLeft");
    QCOMPARE(left->glyph(), GetFrame(FrameKind::Data, 8, 0));

    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(m_env->settings.right, 0);
    QCOMPARE(m_env->settings.left, 9);
    QCOMPARE(find<QLabel>("lblRight")->text(), Q(CharacterProfiles[0].fullName));
    QCOMPARE(right->toolTip(), Q(CharacterProfiles[0].hintName));
    QCOMPARE(find<QLabel>("lblLeft")->text(), Q(CharacterProfiles[9].fullName));
    QCOMPARE(left->toolTip(), Q(CharacterProfiles[9].hintName));

    // The right glyph: the frame mirrored over the button face.
    const QImage data = GetFrame(FrameKind::Data, 0, 0);
    const QImage mask = GetFrame(FrameKind::Mask, 0, 0);
    const QImage glyph = right->glyph();
    const QColor face = right->palette().color(QPalette::Button);
    // The frame is 54 wide and 86 high. Column x of the source lands in column 53 - x of the
    // glyph, so column 0 becomes column 53. Where the mask is black the picture shows, elsewhere
    // the button's face colour.
    for (int y = 0; y < 86; ++y)
        for (int x = 0; x < 54; ++x) {
            const QColor expected =
                (mask.pixel(x, y) & 0xffffff) == 0 ? data.pixelColor(x, y) : face;
            if (glyph.pixelColor(53 - x, y) != expected)
                QFAIL(
                    qPrintable(QStringLiteral("right glyph differs at %1,%2").arg(53 - x).arg(y)));
        }

    // The timer's handler is called directly, so the change to frame 1 can be checked without
    // waiting for the timer.
    w.timTimerTimer();
    QCOMPARE(left->glyph(), GetFrame(FrameKind::Data, 9, 1));
    w.bbtLeftClick(); // a click keeps the current frame
    QCOMPARE(left->glyph(), GetFrame(FrameKind::Data, 0, 1));
    w.timTimerTimer();
    QCOMPARE(left->glyph(), GetFrame(FrameKind::Data, 0, 0));
    QTRY_COMPARE(left->glyph(), GetFrame(FrameKind::Data, 0, 1)); // the timer blinks on its own
}

void TestFrmMain::cancelLeavesTheChoiceUnsaved()
{
    m_env->key()["right"] = 3;
    m_env->key()["left"] = 4;
    TfrmMain &w = open();
    // The clicks change settings at once, here from 3 to 4 and from 4 to 5, but the registry must
    // still hold the old numbers after Cancel.
    w.bbtRightClick();
    w.bbtLeftClick();
    QTest::mouseClick(find<QPushButton>("bbtCancel"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(std::get<std::int32_t>(*m_env->value("right")), 3);
    QCOMPARE(std::get<std::int32_t>(*m_env->value("left")), 4);
}

void TestFrmMain::statistics()
{
    const char *panel[] = {"bevDay",   "lblDay1",   "lblDay2",  "lblDay3", "lblDay4",
                           "lblDay5",  "lblDay6",   "lblInit",  "lblLast", "lblDiffDay",
                           "lblTotal", "lblDayAve", "lblDayMax"};
    open();
    // Neither a history file nor a sibling entry exists yet, so the whole panel is hidden and the
    // note takes its place.
    for (const char *name : panel)
        QVERIFY2(!find<QWidget>(name)->isVisibleTo(m_window.get()), name);
    // The empty place tells what will show there, inside the frame the background draws.
    auto *note = find<QLabel>("lblNoStats");
    QVERIFY(note->isVisibleTo(m_window.get()));
    QCOMPARE(note->text(), QStringLiteral("ここには起動の統計が表示されます。\n"
                                          "（はじめての起動を数えたあとから）"));
    QVERIFY(QRect(4, 248, 273, 69).contains(note->geometry()));
    // The second line is measured by itself, because a label cuts off text wider than its own
    // width.
    QVERIFY(DrawnWidth(note->font(), note->text().section('\n', 1)) <= note->width());
    m_window.reset();

    TLaunchRecord record;
    // From 30 May 08:00 to the clock's 1 June 12:00 are two full days, shown as 3 because the
    // first day counts. The stored count is one more than the launches, so 1234568 reads
    // 1,234,567. The average is 1234567 / 3 = 411522.3.
    record.firstTime = std::int32_t(m_env->clock.at(2024, 5, 30, 8, 0));
    record.lastTime = std::int32_t(m_env->clock.at(2024, 6, 1, 7, 45));
    record.count = 1234568;
    record.dayMax = 17;
    // The sibling keeps the history when it integrates this program.
    m_env->registry.keys[kSiblingKey]["integrate"] = 1;
    // The history lies under a different name outside the current folder, so it can be found only
    // through the sibling's path.
    m_env->registry.keys[kSiblingKey]["runtallyfile"] = m_env->dir.file("shared-history");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the window reads it.
    std::ofstream(m_env->dir.file("shared-history"), std::ios::binary)
        << EncodeLaunchRecord(record);
    open();
    for (const char *name : panel)
        QVERIFY2(find<QWidget>(name)->isVisibleTo(m_window.get()), name);
    QVERIFY(!find<QLabel>("lblNoStats")->isVisibleTo(m_window.get()));
    QCOMPARE(find<QLabel>("lblInit")->text(), QStringLiteral("2024/05/30 08:00"));
    QCOMPARE(find<QLabel>("lblLast")->text(), QStringLiteral("2024/06/01 07:45"));
    QCOMPARE(find<QLabel>("lblDiffDay")->text(), QStringLiteral("3"));
    QCOMPARE(find<QLabel>("lblTotal")->text(), QStringLiteral("1,234,567"));
    QCOMPARE(find<QLabel>("lblDayAve")->text(), QStringLiteral("411522.3"));
    QCOMPARE(find<QLabel>("lblDayMax")->text(), QStringLiteral("17"));
    m_window.reset();

    // Without the sibling's key the history is read from RUNTALLY in the current folder. A file of
    // zero bytes keeps the panel visible, with 0 as the total and dashes for the values that need
    // a launch.
    m_env->registry.keys.erase(kSiblingKey);
    std::ofstream(m_env->dir.file("run/RUNTALLY"), std::ios::binary) << std::string(63, '\0');
    open();
    QVERIFY(find<QWidget>("bevDay")->isVisibleTo(m_window.get()));
    const char *noLaunch[][2] = {{"lblInit", "-"},  {"lblLast", "-"},   {"lblDiffDay", "-"},
                                 {"lblTotal", "0"}, {"lblDayAve", "-"}, {"lblDayMax", "-"}};
    for (const auto &[name, text] : noLaunch)
        QCOMPARE(find<QLabel>(name)->text(), QString::fromLatin1(text));
}

void TestFrmMain::statisticsFitTheirPlaces_data()
{
    // Seconds before now of the first start, the launches counted + 1, the most on one day; the
    // value texts they give; whether every value must stay readable (a damaged record's need
    // only stay in their places).
    QTest::addColumn<qint64>("firstAgo");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<quint32>("dayMax");
    QTest::addColumn<QStringList>("texts"); // days, total, average, maximum
    QTest::addColumn<bool>("readable");
    // The 64-bit type keeps the products below exact: 19800 days are 1,710,720,000 seconds.
    const qint64 day = 86400;
    QTest::newRow("1,234,567 launches in 3 days")
        << 2 * day << 1234568u << 17u << QStringList{"3", "1,234,567", "411522.3", "17"} << true;
    // Nine days ago gives 10 days, and 123451 - 1 launches over 10 days give 12345.0. The average
    // and the maximum are both wide here.
    QTest::newRow("most on one day 12345")
        << 9 * day << 123451u << 12345u << QStringList{"10", "123,450", "12345.0", "12345"} << true;
    // 2499 / 250 is 9.996, and it keeps the two decimals of a small average although it rounds to
    // 10.00. The next row, 2057 / 5 = 411.4, gets one decimal.
    QTest::newRow("average 10.00 (9.996)")
        << 249 * day << 2500u << 12u << QStringList{"250", "2,499", "10.00", "12"} << true;
    QTest::newRow("average 411.4")
        << 4 * day << 2058u << 999u << QStringList{"5", "2,057", "411.4", "999"} << true;
    // The first start lies about 2.3 days in the future, which gives -1 days. The average stays at
    // 5.00, so the total is not divided by the negative number.
    QTest::newRow("clock set back 200000 s")
        << -200000LL << 6u << 5u << QStringList{"-1", "5", "5.00", "5"} << true;
    // 19800 days before June 2024 fall in March 1970, close to the start of the time count. 99999
    // / 19801 gives 5.05.
    QTest::newRow("first start in 1970")
        << 19800 * day << 100000u << 40u << QStringList{"19,801", "99,999", "5.05", "40"} << true;
    // The count is unsigned, so 0 - 1 wraps to 4294967295, and a third of that is 1431655765.0.
    // Such values must stay inside their places but may become too small to read.
    QTest::newRow("damaged: count 0")
        << 2 * day << 0u << 3u << QStringList{"3", "4,294,967,295", "1431655765.0", "3"} << false;
    QTest::newRow("damaged: most on one day 4294967295")
        << 2 * day << 10u << 4294967295u << QStringList{"3", "9", "3.00", "4294967295"} << false;
}

void TestFrmMain::statisticsFitTheirPlaces()
{
    QFETCH(qint64, firstAgo);
    QFETCH(quint32, count);
    QFETCH(quint32, dayMax);
    QFETCH(QStringList, texts);
    QFETCH(bool, readable);
    TLaunchRecord record;
    // Both times are taken from the fake clock, so the rows give the same texts on any date. A
    // negative firstAgo puts the first start after now.
    record.firstTime = std::int32_t(m_env->clock.now() - firstAgo);
    record.lastTime = std::int32_t(m_env->clock.now() - 3600);
    record.count = count;
    record.dayMax = dayMax;
    std::ofstream(m_env->dir.file("run/RUNTALLY"), std::ios::binary) << EncodeLaunchRecord(record);
    TfrmMain &w = open();
    const char *names[] = {"lblDiffDay", "lblTotal", "lblDayAve", "lblDayMax"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(find<QLabel>(names[i])->text(), texts[i]);

    auto *frame = find<QFrame>("bevDay");
    // The border is taken off on all four sides, so a value that touches the line of the frame
    // counts as outside.
    const QRect inside = frame->geometry().adjusted(frame->frameWidth(), frame->frameWidth(),
                                                    -frame->frameWidth(), -frame->frameWidth());
    QList<QLabel *> panel;
    // Only visible labels that reach into the frame are collected. This leaves out the hidden note
    // and the labels of the other sections.
    for (QLabel *label : w.centralWidget()->findChildren<QLabel *>()) {
        if (label->objectName() != QLatin1String("imgBack") && label->isVisibleTo(&w) &&
            inside.intersects(label->geometry()))
            panel << label;
    }
    for (const char *name :
         {"lblInit", "lblLast", "lblDiffDay", "lblTotal", "lblDayAve", "lblDayMax"}) {
        const QLabel *value = find<QLabel>(name);
        const QFontMetrics metrics(value->font());
        // The advance is how far the pen moves, but strokes may reach beyond it on either side.
        // With an advance of 50 and ink from -1 to 51, the width needed is 52 + 1 = 53.
        const QRect ink = metrics.tightBoundingRect(value->text());
        const int drawn = std::max(metrics.horizontalAdvance(value->text()), ink.right() + 1) -
                          std::min(0, ink.left());
        QVERIFY2(drawn <= value->width(), name); // the whole text is drawn
        QVERIFY2(inside.contains(value->geometry()), name);
        for (const QLabel *other : panel) {
            if (other != value)
                QVERIFY2(
                    !value->geometry().intersects(other->geometry()),
                    qPrintable(QStringLiteral("%1 touches %2").arg(name, other->objectName())));
        }
        // A wide value may be fitted by a smaller or narrower font, within these limits. A stretch
        // of 0 means that none was set.
        if (readable) {
            QVERIFY2(value->font().pixelSize() >= 8, qPrintable(value->font().toString()));
            QVERIFY2(value->font().stretch() == 0 || value->font().stretch() >= 60, name);
        }
    }
}

void TestFrmMain::voiceBoxRule()
{
    m_env->key()["waveplay"] = 1;
    m_env->key()["replace"] = 1;
    open();
    auto *wave = find<QCheckBox>("cbxWave");
    auto *exit = find<QCheckBox>("cbxExit");
    // The first click clears the voice box, which also clears and disables the replacement. The
    // second enables the row again without bringing the tick back.
    QTest::mouseClick(wave, Qt::LeftButton);
    QVERIFY(!exit->isChecked());
    for (const char *name : {"cbxExit", "lblExit", "bbtWave"})
        QVERIFY2(!find<QWidget>(name)->isEnabled(), name);
    QTest::mouseClick(wave, Qt::LeftButton);
    for (const char *name : {"cbxExit", "lblExit", "bbtWave"})
        QVERIFY2(find<QWidget>(name)->isEnabled(), name);
    QVERIFY2(!exit->isChecked(), "ticking the voice box again leaves the replacement cleared");
}

void TestFrmMain::labelClicks()
{
    open();
    auto *rand = find<QCheckBox>("cbxRand");
    auto *label = find<QLabel>("lblRand");
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(rand->isChecked());
    QVERIFY(rand->hasFocus());
    // Both presses of a double click toggle (the second press arrives as a press followed by the
    // double click): the box ends as it was.
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseDClick(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton);
    // The very first click had ticked the box, so finding it ticked here means that the clicks in
    // between toggled it an even number of times.
    QVERIFY(rand->isChecked());
    QVERIFY(rand->hasFocus());
    // The focus is moved away first, to show that the label toggles its box even when another
    // control has the focus.
    find<QLineEdit>("edtName1")->setFocus();
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!rand->isChecked());

    QTest::mouseClick(find<QLabel>("lblWave"), Qt::LeftButton);
    QVERIFY(find<QCheckBox>("cbxWave")->isChecked());
    QVERIFY(find<QWidget>("bbtWave")->isEnabled());
    // A disabled label takes no clicks.
    QTest::mouseClick(find<QLabel>("lblWave"), Qt::LeftButton);
    // The click before this one cleared the voice box and thereby disabled lblExit, so this click
    // must have no effect.
    QTest::mouseClick(find<QLabel>("lblExit"), Qt::LeftButton);
    QVERIFY(!find<QCheckBox>("cbxExit")->isChecked());
}

void TestFrmMain::optionShortcuts_data()
{
    // The key and the modifiers travel as plain numbers and are cast back to Qt's types when the
    // key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("wave");
    QTest::addColumn<bool>("random");
    QTest::addColumn<bool>("exit");
    QTest::newRow("Alt+W") << int(Qt::Key_W) << int(Qt::AltModifier) << true << false << false;
    // Further modifiers beside Alt do not stop a shortcut, as this row and the next one show.
    QTest::newRow("Alt+Ctrl+W") << int(Qt::Key_W) << int(Qt::AltModifier | Qt::ControlModifier)
                                << true << false << false;
    QTest::newRow("Alt+Shift+R") << int(Qt::Key_R) << int(Qt::AltModifier | Qt::ShiftModifier)
                                 << false << true << false;
    QTest::newRow("W alone") << int(Qt::Key_W) << int(Qt::NoModifier) << false << false << false;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false << false
                            << false;
    // The hive is empty, so the voice box is clear and the replacement box disabled. The shortcut
    // must not tick a disabled box.
    QTest::newRow("Alt+S with the voice box cleared")
        << int(Qt::Key_S) << int(Qt::AltModifier) << false << false << false;
}

void TestFrmMain::optionShortcuts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, wave);
    QFETCH(bool, random);
    QFETCH(bool, exit);
    // A name of one character leaves room for more. An unchanged text then means that the letter
    // was swallowed, not refused for lack of space.
    m_env->key()["name1"] = std::string("竹");
    open();
    auto *name = find<QLineEdit>("edtName1");
    name->setFocus();
    // The cursor goes to the end without a selection, because a typed letter would replace
    // selected text.
    name->end(false);
    QTest::keyClick(name, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(find<QCheckBox>("cbxWave")->isChecked(), wave);
    QCOMPARE(find<QCheckBox>("cbxRand")->isChecked(), random);
    QCOMPARE(find<QCheckBox>("cbxExit")->isChecked(), exit);
    // Without Alt the letter goes to the name box like ordinary input, so the text is compared
    // just for the Alt rows.
    if (modifiers & Qt::AltModifier)
        QCOMPARE(name->text(), QStringLiteral("竹")); // nothing typed while Alt is held
    QCOMPARE(m_env->messages.shown.size(), std::size_t(0));
}

void TestFrmMain::digitFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a digit") << QStringLiteral("7") << QStringLiteral("7");
    QTest::newRow("a letter") << QStringLiteral("a") << QStringLiteral("");
    QTest::newRow("a space") << QStringLiteral(" ") << QStringLiteral("");
    QTest::newRow("punctuation") << QStringLiteral("-") << QStringLiteral("");
    // The full-width digit passes because the filter judges only codes below 128, where it lets
    // the digits through.
    QTest::newRow("code 128 and up") << QStringLiteral("５") << QStringLiteral("５");
}

void TestFrmMain::digitFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    open();
    auto *edit = find<QLineEdit>("edtTimer");
    edit->setFocus();
    // The box was loaded with "5" and holds one digit, so it has to be emptied before the typed
    // character can fit.
    QTest::keyClick(edit, Qt::Key_Backspace); // a control character works as usual
    QCOMPARE(edit->text(), QString());
    // The text is sent with an unknown key because characters such as the full-width digit have no
    // key code of their own.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed, Qt::NoModifier);
    QCOMPARE(edit->text(), shown);
}

void TestFrmMain::nameLimit()
{
    // Eight characters are loaded and kept, though typing allows six. After one Backspace seven
    // are left, still too many, so the second x is refused like the first.
    m_env->key()["name2"] = std::string("ながいなまえです");
    open();
    auto *longName = find<QLineEdit>("edtName2");
    longName->setFocus();
    longName->end(false);
    QTest::keyClicks(longName, QStringLiteral("x"));
    QCOMPARE(longName->text(), QStringLiteral("ながいなまえです"));
    QTest::keyClick(longName, Qt::Key_Backspace);
    QCOMPARE(longName->text(), QStringLiteral("ながいなまえで"));
    QTest::keyClicks(longName, QStringLiteral("x"));
    QCOMPARE(longName->text(), QStringLiteral("ながいなまえで"));

    auto *name = find<QLineEdit>("edtName1");
    name->clear();
    name->setFocus();
    // Characters code page 932 lacks are refused; the six places count characters, so a
    // character that takes two places in the toolkit's strings takes one here.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("😀"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    QCOMPARE(name->text(), QString());
    for (const QString &typed : {QStringLiteral("ｱ"), QStringLiteral("①")})
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, typed, Qt::NoModifier);
    // The two characters typed before take two of the six places, so four of these eight letters
    // fit.
    QTest::keyClicks(name, QStringLiteral("abcdefgh"));
    QCOMPARE(name->text(), QStringLiteral("ｱ①abcd"));
}

void TestFrmMain::upDownTakesTheFocus()
{
    open();
    auto *delay = find<QLineEdit>("edtDelay");
    find<QLineEdit>("edtName1")->setFocus();
    // The point lies on the upper arrow, so the value goes from 0 to 1. The focus must move to the
    // edit box that belongs to the up-down.
    QTest::mouseClick(find<TUpDown>("updDelay"), Qt::LeftButton, {}, QPoint(7, 4));
    QVERIFY(delay->hasFocus());
    QCOMPARE(delay->text(), QStringLiteral("1"));
    QTest::keyClick(delay, Qt::Key_Backspace);
    QTest::keyClicks(delay, QStringLiteral("9"));
    // The box stands at 9, its highest value, so a further step up must leave it there and not go
    // round to 0.
    QTest::mouseClick(find<TUpDown>("updDelay"), Qt::LeftButton, {}, QPoint(7, 4));
    QCOMPARE(delay->text(), QStringLiteral("9")); // no wrap
}

void TestFrmMain::startupToggle()
{
    m_env->shortcuts.starting.insert(m_env->link());
    TfrmMain &w = open();
    auto *item = find<QAction>("mnuStartUp");

    m_env->messages.answers = {MsgResult::No};
    item->trigger();
    QVERIFY(m_env->shortcuts.removals.empty());
    // Triggering a checkable action flips its tick before the handler can ask. After a No the
    // window has to put the tick back.
    QVERIFY(item->isChecked());
    QCOMPARE(m_env->messages.shown.back().text,
             std::string("ｽﾀｰﾄｱｯﾌﾟの登録を取り消します。\nよろしいですか？"));
    QCOMPARE(m_env->messages.shown.back().title, w.windowTitle().toStdString());

    m_env->messages.answers = {MsgResult::Yes};
    item->trigger();
    QCOMPARE(m_env->shortcuts.removals.size(), std::size_t(1));
    QCOMPARE(m_env->shortcuts.removals[0].linkPath, m_env->link());
    QVERIFY(!item->isChecked());

    m_env->messages.answers = {MsgResult::Yes};
    item->trigger();
    QCOMPARE(m_env->messages.shown.back().text,
             std::string("ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？"));
    QCOMPARE(m_env->shortcuts.calls.size(), std::size_t(1));
    QCOMPARE(m_env->shortcuts.calls[0].linkPath, m_env->link());
    QCOMPARE(m_env->shortcuts.calls[0].target, m_env->paths.executable);
    QCOMPARE(m_env->shortcuts.calls[0].arguments, std::string("/C"));
    QVERIFY(item->isChecked());

    // Switched off behind the program's back while ticked: the next click offers to register.
    m_env->shortcuts.starting.clear();
    // The question follows what the shortcut service reports at this moment and not the tick,
    // which is still set from the registration above.
    item->trigger();
    QCOMPARE(m_env->messages.shown.back().text,
             std::string("ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？"));
    QVERIFY2(item->isChecked(), "No leaves the tick as it was");
}

void TestFrmMain::readmeAndHomePage()
{
    // A copy away from its source tree and not installed: no guide, no page.
    open();
    find<QAction>("mnuReadme")->trigger();
    QVERIFY(m_env->shellOpen.opened.empty());
    QCOMPARE(m_env->messages.shown.size(), std::size_t(1));
    QCOMPARE(m_env->messages.shown[0].title, std::string("すずらん起動カウンターの設定"));
    // The message names the program's folder without the slash that paths.folder ends in.
    QCOMPARE(m_env->messages.shown[0].text, MissingUserGuideText(m_env->dir.file("prog")));
    QVERIFY(!find<QAction>("mnuWWW")->isEnabled());
    // Qt ignores the trigger of a disabled action, so nothing may be opened.
    find<QAction>("mnuWWW")->trigger();
    QVERIFY(m_env->shellOpen.opened.empty());
    m_window.reset();

    // Installed: the guide, and the program's page in the software centre.
    m_env->paths.shippedFolder = "/usr/share/dodivaza/";
    // The two paths have to be set before the next window is opened, which then finds the guide
    // and enables the page item.
    m_env->paths.page = "appstream://jp.vanto.dodivaza";
    open();
    find<QAction>("mnuReadme")->trigger();
    QVERIFY(find<QAction>("mnuWWW")->isEnabled());
    find<QAction>("mnuWWW")->trigger();
    QCOMPARE(m_env->shellOpen.opened, (std::vector<std::string>{"/usr/share/dodivaza/README.TXT",
                                                                "appstream://jp.vanto.dodivaza"}));
    // The messages outlive the first window, so this is still the one from the first half and the
    // installed copy added none.
    QCOMPARE(m_env->messages.shown.size(), std::size_t(1));
}

void TestFrmMain::uncheckedStartupItemHasNoBox()
{
    // The registration item as the menu draws it, unticked, beside the same row drawn as an item
    // that cannot be ticked: the classic menus draw no empty box before it.
    TfrmMain &w = open();
    auto *menu = find<QMenu>("mnuFile");
    QAction *item = find<QAction>("mnuStartUp");
    QVERIFY(!item->isChecked());
    // The menu must be on screen for its rows to have a place and be drawn, hence the popup and
    // the short wait before the grab. The picture covers the row of this item alone.
    const auto row = [&] {
        menu->popup(w.mapToGlobal(QPoint(0, 0)));
        QTest::qWait(50);
        const QImage image = menu->grab(menu->actionGeometry(item)).toImage();
        menu->hide();
        return image;
    };
    const QImage unticked = row();
    // An item that cannot be ticked gives the picture to compare with. The setting is restored
    // afterwards because the last check needs a tick.
    item->setCheckable(false);
    const QImage plain = row();
    item->setCheckable(true);
    QCOMPARE(unticked, plain);
    // This guards the comparison above: if the grab missed the place of the tick, the two pictures
    // would be equal whatever the menu drew.
    item->setChecked(true);
    QVERIFY(row() != plain); // the tick is drawn
}

void TestFrmMain::voiceRemoval()
{
    m_env->key()["waveplay"] = 1;
    m_env->key()["wavedir"] = m_env->dir.file("WAVE");
    fs::create_directories(m_env->dir.file("WAVE/NOON"));
    // One voice file is enough to tell a refused removal from one that was carried out.
    std::ofstream(m_env->dir.file("WAVE/NOON/YUK00101.wav")) << "x";
    open();
    m_env->messages.answers = {MsgResult::No};
    find<QAction>("mnuUnWave")->trigger();
    QVERIFY(find<QCheckBox>("cbxWave")->isChecked());
    QVERIFY(fs::exists(m_env->dir.file("WAVE/NOON/YUK00101.wav")));

    m_env->messages.answers = {MsgResult::Yes};
    find<QAction>("mnuUnWave")->trigger();
    // The folder itself is checked, not just the file, so the emptied NOON and WAVE folders must
    // have gone too.
    QVERIFY(!fs::exists(m_env->dir.file("WAVE")));
    QVERIFY(!find<QCheckBox>("cbxWave")->isChecked());
    QVERIFY(!find<QWidget>("bbtWave")->isEnabled());
}

void TestFrmMain::dialogs()
{
    // The voice box has to be ticked, because bbtWave, clicked further down, is disabled without
    // it.
    m_env->key()["waveplay"] = 1;
    TfrmMain &w = open();
    const std::pair<const char *, const char *> commands[] = {{"mnuGirl", "TfrmGirl"},
                                                              {"mnuHistory", "TfrmHistory"},
                                                              {"mnuAlbum", "TfrmAlbum"},
                                                              {"mmnAbout", "TfrmVer"}};
    for (const auto &[item, dialog] : commands) {
        QString opened;
        // The closer is set before the trigger, because the trigger does not return until the
        // dialog has closed.
        CloseNextDialog(&opened);
        find<QAction>(item)->trigger();
        QCOMPARE(opened, QString::fromLatin1(dialog));
    }
    QString opened;
    CloseNextDialog(&opened);
    QTest::mouseClick(find<QPushButton>("bbtWave"), Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("TfrmInit"));
    // OK with voices on and none installed offers the copy; closing it keeps the m_window unsaved.
    opened.clear();
    CloseNextDialog(&opened);
    QTest::mouseClick(find<QPushButton>("bbtOk"), Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("TfrmWave"));
    QVERIFY(w.isVisible());
    // "right" is written only by a save, so its absence proves that closing the copy dialog
    // stopped the save.
    QVERIFY(!m_env->value("right"));
    QVERIFY2(w.findChildren<QDialog *>().isEmpty(), "every dialog is destroyed when it closes");
}

void TestFrmMain::okAndCancel()
{
    TfrmMain &w = open();
    auto *name1 = find<QLineEdit>("edtName1");
    name1->clear();
    // The key goes to the name box, not to the button, so this also tests OK as the default
    // button.
    QTest::keyClick(name1, Qt::Key_Return); // Enter presses OK
    QCOMPARE(m_env->messages.shown.size(), std::size_t(1));
    QCOMPARE(m_env->messages.shown[0].text, std::string("名字が入力されていません。"));
    QVERIFY(w.isVisible());
    QVERIFY(!m_env->value("right"));

    QTest::sendKeyEvent(QTest::Click, name1, Qt::Key_unknown, QStringLiteral("佐藤"),
                        Qt::NoModifier);
    // setText bypasses the key filter. The 8 must still reach the registry, because OK reads the
    // timers from the boxes.
    find<QLineEdit>("edtTimer")->setText(QStringLiteral("8"));
    QTest::mouseClick(find<QLabel>("lblRand"), Qt::LeftButton);
    // The hive was empty, so the right character steps from 0 to 1, the number expected in the key
    // after OK.
    w.bbtRightClick();
    m_env->messages.answers = {MsgResult::No}; // the Startup offer of the first save
    QTest::mouseClick(find<QPushButton>("bbtOk"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(m_env->settings.name1, std::string("佐藤"));
    QCOMPARE(std::get<std::string>(*m_env->value("name1")), std::string("佐藤"));
    QCOMPARE(std::get<std::int32_t>(*m_env->value("closetimer")), 8);
    QCOMPARE(std::get<std::int32_t>(*m_env->value("random")), 1);
    QCOMPARE(std::get<std::int32_t>(*m_env->value("right")), 1);
    m_window.reset();

    open();
    // Escape is sent to a name box, so the key has to get from there to the Cancel button.
    QTest::keyClick(find<QLineEdit>("edtName2"), Qt::Key_Escape); // Esc presses Cancel
    QVERIFY(!m_window->isVisible());
}

// The macro supplies main() with a QApplication. The class has Q_OBJECT in a .cpp file, so the
// generated moc code must be included here, after the class, for the slots to be found.
QTEST_MAIN(TestFrmMain)
#include "test_frmmain.moc"
