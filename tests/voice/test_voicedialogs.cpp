// The voice selection and voice copy dialogs on the offscreen platform.

#include "content/tables.h"
#include "controls/drivecombobox.h"
#include "core/settings.h"
#include "core/voicefiles.h"
#include "support/fakeservices.h"
#include "support/tempdir.h"
#include "support/voicefixture.h"
#include "voice/frminit.h"
#include "voice/frmwave.h"
#include "voice/logic/waveremoval.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The box of character i, found by its object name, such as "chkWave3". A name that doesn't exist
// gives a null pointer, which the callers dereference, so renaming the boxes breaks these tests.
QCheckBox *Box(QWidget &dialog, int i)
{
    return dialog.findChild<QCheckBox *>(QStringLiteral("chkWave%1").arg(i));
}

QString Ticks(QWidget &dialog)
{
    // Built in the form of TSettings::usewave, with character i at position i, so that it can be
    // compared with a mask directly.
    QString out;
    for (int i = 0; i < kCharacterCount; ++i)
        out += Box(dialog, i)->isChecked() ? '1' : '0';
    return out;
}

// What a message line names: its whole text, which its tool tip holds when the line is shortened.
QString LineText(const QLabel &line)
{
    return line.toolTip().isEmpty() ? line.text() : line.toolTip();
}

// Cancels the dialog one of the three ways a user can: 0 its Cancel button, 1 Esc, 2 its close
// button (a close request).
void CancelBy(QWidget &dialog, int way)
{
    if (way == 0)
        dialog.findChild<QPushButton *>("btnCancel")->click();
    else if (way == 1)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
}

// Presses key on the dialog once its modal loop runs.
void PressLater(QWidget &dialog, Qt::Key key)
{
    // exec() blocks, so the key has to be queued before it is called. The dialog is the timer's
    // context object: if it is destroyed first, the lambda that refers to it does not run.
    QTimer::singleShot(0, &dialog, [&dialog, key] { QTest::keyClick(&dialog, key); });
}

} // namespace

// Qt Test runs the private slots as test functions in the order of their declaration, and calls a
// slot ending in _data first to fill the rows for its namesake.
class TestVoiceDialogs : public QObject {
    Q_OBJECT

  private slots:
    void selectionStartsFromTheUseReading_data();
    void selectionStartsFromTheUseReading();
    void selectionOkWritesEveryPosition();
    void selectionCancelEscAndCloseKeepTheMask();
    void selectionLayout();

    void copyPreselectsTheFirstCdRom();
    void copyInstallsFromTheDemoDisc();
    void copyCancelledAtAFailure();
    void copyLabelAboveTheDriveBox();
    void copyFocusAndTabOrder();
    void copyLongNamesShortened();
    void copyCancelButtonAndEsc();
    void copyAnswersWhileTheDiscSeeks();
    void copyCancelledWhileCopying();

  private:
    // The parent of the dialogs under test. They live on the stack and end before it does, so each
    // one leaves its parent's child list and is not deleted a second time.
    QWidget m_owner;
};

void TestVoiceDialogs::selectionStartsFromTheUseReading_data()
{
    // Each row holds the stored mask, the boxes ticked when the dialog opens, and the mask that OK
    // stores when nothing was changed.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("afterOk");
    QTest::newRow("all") << "1111111111"
                         << "1111111111"
                         << "1111111111";
    QTest::newRow("none") << "0000000000"
                          << "0000000000"
                          << "0000000000";
    // Positions beyond the end of the mask read as off, and OK writes them out: "10" becomes a one
    // and nine zeros.
    QTest::newRow("short") << "10"
                           << "1000000000"
                           << "1000000000";
    // Only the digit 1 ticks a box. The letter at position 1 clears that character and leaves
    // those after it in place.
    QTest::newRow("letter at 1") << "1a11111111"
                                 << "1011111111"
                                 << "1011111111";
    // Twelve positions for ten characters: the trailing "01" is ignored on reading and is gone
    // after OK.
    QTest::newRow("longer than one per character") << "111111111101"
                                                   << "1111111111"
                                                   << "1111111111";
}

void TestVoiceDialogs::selectionStartsFromTheUseReading()
{
    QFETCH(QString, mask);
    QFETCH(QString, ticked);
    QFETCH(QString, afterOk);
    TSettings settings;
    // Set before the dialog is built, because the boxes are checked against the mask straight
    // after construction, without exec().
    settings.usewave = mask.toStdString();
    TfrmInit dialog(&m_owner, settings);
    QCOMPARE(Ticks(dialog), ticked);
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("btnOk")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(QString::fromStdString(settings.usewave), afterOk);
}

void TestVoiceDialogs::selectionOkWritesEveryPosition()
{
    TSettings settings;
    TfrmInit dialog(&m_owner, settings);
    // Ticks characters 0, 3, 6 and 9, so the expected mask is "1001001001". The uneven pattern
    // would show positions that were shifted or reversed.
    for (int i = 0; i < kCharacterCount; ++i)
        Box(dialog, i)->setChecked(i % 3 == 0);
    PressLater(dialog, Qt::Key_Return); // OK is the default button
    dialog.exec();
    QString expected;
    for (int i = 0; i < kCharacterCount; ++i)
        expected += i % 3 == 0 ? '1' : '0';
    QCOMPARE(QString::fromStdString(settings.usewave), expected);
}

void TestVoiceDialogs::selectionCancelEscAndCloseKeepTheMask()
{
    for (int way = 0; way < 3; ++way) {
        TSettings settings;
        // A mask that the dialog would never write itself: OK would turn it into ten digits.
        // Finding "1x" unchanged therefore proves that nothing was stored, not merely that the
        // same choice was stored again.
        settings.usewave = "1x";
        TfrmInit dialog(&m_owner, settings);
        // Leaves a change pending, so that cancelling has something to discard.
        Box(dialog, 5)->setChecked(true);
        QTimer::singleShot(0, &dialog, [&] { CancelBy(dialog, way); });
        dialog.exec();
        QCOMPARE(QString::fromStdString(settings.usewave), QStringLiteral("1x"));
    }
}

void TestVoiceDialogs::selectionLayout()
{
    TSettings settings;
    TfrmInit dialog(&m_owner, settings);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("WAVEﾌｧｲﾙ詳細"));
    QCOMPARE(dialog.size(), QSize(236, 160));
    for (int i = 0; i < kCharacterCount; ++i) {
        QCheckBox *b = Box(dialog, i);
        QCOMPARE(b->text(), QString::fromUtf8(CharacterProfiles[i].fullName.data(),
                                              int(CharacterProfiles[i].fullName.size())));
        // Two columns filled row by row: even characters at x 12, odd ones at x 120, with 20
        // pixels between rows. Character 7 sits at (120, 80), as 7 / 2 gives row 3.
        QCOMPARE(b->pos(), QPoint(i % 2 ? 120 : 12, 20 + 20 * (i / 2)));
        QCOMPARE(b->height(), 17);
        // A box narrower than its size hint would cut off the character's name.
        QVERIFY(b->width() >= b->sizeHint().width());
    }
    // Tab order: the characters' boxes, OK, Cancel.
    QWidget *w = Box(dialog, 0);
    for (int i = 1; i < kCharacterCount; ++i) {
        w = w->nextInFocusChain();
        QCOMPARE(w, Box(dialog, i));
    }
    QCOMPARE(w->nextInFocusChain()->objectName(), QStringLiteral("btnOk"));
    QCOMPARE(w->nextInFocusChain()->nextInFocusChain()->objectName(), QStringLiteral("btnCancel"));
}

void TestVoiceDialogs::copyPreselectsTheFirstCdRom()
{
    FakeServices fakes;
    TSettings settings;
    const std::string here = "/srv/games/";
    fakes.paths.folder = here + "dodivaza/";
    // Both "/" and "/srv/games/" contain the program folder, and two CD-ROM drives follow them.
    // The first CD-ROM has to win although it is neither first in the list nor the program's own
    // volume.
    fakes.drives.list = {
        {"/", "", false}, {here, "", false}, {"/media/a/", "A", true}, {"/media/b/", "B", true}};
    {
        TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
        auto *drive = dialog.findChild<QComboBox *>("dcbCdrom");
        QCOMPARE(drive->count(), 4);
        QCOMPARE(drive->currentText(), QStringLiteral("A (/media/a/)"));
    }
    // Of the two volumes left, both contain the program folder, and the deeper one is expected.
    // Its label is empty, so the box shows the bare path without brackets.
    fakes.drives.list.resize(2); // no CD-ROM: the volume of the program folder
    TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
    QCOMPARE(dialog.findChild<QComboBox *>("dcbCdrom")->currentText(),
             QString::fromStdString(here));
}

void TestVoiceDialogs::copyInstallsFromTheDemoDisc()
{
    // The demonstration disc (made by the test run's demo_cd fixture), else a fixture volume.
    TempDir dir;
    std::string disc = qEnvironmentVariable("DODIVAZA_DEMO_CD").toStdString();
    if (disc.empty()) {
        disc = dir.path() + "/disc";
        voicefixture::FillVolume(disc);
    }
    FakeServices fakes;
    fakes.drives.list = {{"/", "", false}, {disc + "/", "DEMO", true}};
    TSettings settings;
    settings.wavedir = dir.path() + "/WAVE";
    // The 0 at the last position switches character 9 off. The check of the installed files below
    // relies on it.
    settings.usewave = "1111111110";

    TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
    auto *msg1 = dialog.findChild<QLabel *>("lblMsg1");
    auto *msg2 = dialog.findChild<QLabel *>("lblMsg2");
    // Kept from before the copy, so the same two lines can be compared again once the dialog has
    // closed.
    const QString waiting1 = msg1->text();
    const QString waiting2 = msg2->text();
    QCOMPARE(waiting1, QStringLiteral("「 Ｍｅｌ☆ポプラへようこそ！！２ 」 のＣＤ－ＲＯＭを"));
    QCOMPARE(waiting2, QStringLiteral("ＣＤドライブに挿入してください。"));
    // Queued before exec(), which does not return until the copy has ended and the dialog has
    // closed.
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("btnOk")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(fakes.messages.shown.empty());
    QVERIFY(!QApplication::overrideCursor()); // the hourglass is gone
    QCOMPARE(msg1->text(), waiting1);
    QCOMPARE(msg2->text(), waiting2);

    for (int i = 0; i < kCharacterCount; ++i) {
        // A file that character 9 shared with a ticked character would be installed in spite of
        // the 0, so the check holds only for entries that a character has to itself.
        for (std::string_view entry : voicefixture::OwnEntries(i, 0, kCharacterCount - 1)) {
            const std::string path = *VoicePath(settings.wavedir, entry);
            QVERIFY2(std::filesystem::exists(path) == (i != 9), path.c_str());
        }
    }
    // The installed files carry the names of the tables, whatever case the disc used.
    QVERIFY(std::filesystem::exists(settings.wavedir + "/NOON/YUK00101.wav"));

    // Removing them takes the files and the folders.
    fakes.messages.answers = {MsgResult::Yes};
    QVERIFY(UninstallVoices(fakes.messages, fakes.files, "すずらん起動カウンターの設定",
                            settings.wavedir));
    QVERIFY(!std::filesystem::exists(settings.wavedir));
}

void TestVoiceDialogs::copyCancelledAtAFailure()
{
    TempDir dir;
    FakeServices fakes;
    // Makes copying fail, so the dialog has to ask through the message box what to do next.
    fakes.files.failCopies = true;
    fakes.drives.list = {{dir.path() + "/", "", true}};
    TSettings settings;
    settings.wavedir = dir.path() + "/WAVE";

    TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
    QString line1DuringCopy, line2DuringCopy;
    bool hourglass = false;
    // The texts and the cursor are read while a message box is up, since the hourglass is gone
    // again by the time exec() returns.
    fakes.messages.onShow = [&](const FakeMessageBoxes::Box &) {
        line1DuringCopy = dialog.findChild<QLabel *>("lblMsg1")->text();
        line2DuringCopy = LineText(*dialog.findChild<QLabel *>("lblMsg2"));
        hourglass = QApplication::overrideCursor() &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    // Retry leads to a second failure and a second box, and Cancel then ends the copy: two boxes
    // in all.
    fakes.messages.answers = {MsgResult::Retry, MsgResult::Cancel};
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("btnOk")->click(); });
    QCOMPARE(dialog.exec(), int(TfrmWave::kCancelled));
    QCOMPARE(fakes.messages.shown.size(), size_t(2));
    QCOMPARE(fakes.messages.shown[0].title, std::string("WAVEファイルのコピー"));
    QCOMPARE(line1DuringCopy, QStringLiteral("WAVEファイルをコピーしています。"));
    // Still the same file after the Retry, so the copy did not move on to the next one. The
    // drive's root is the folder that holds the voice folder, so a path below WAVE reads the same
    // for the disc and for the target.
    QCOMPARE(line2DuringCopy, QString::fromStdString(dir.path() + "/WAVE/NOON/YUK00101.wav"));
    QVERIFY(hourglass);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(std::filesystem::is_directory(settings.wavedir + "/WORK")); // folders stay
}

void TestVoiceDialogs::copyLabelAboveTheDriveBox()
{
    FakeServices fakes;
    TSettings settings;
    TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
    // The label's text reaches into the drive box below it: the label is drawn over the box, so
    // the underline of its accelerator "(V)" stays visible.
    auto *label = dialog.findChild<QLabel *>("lblCdrom");
    auto *drive = dialog.findChild<QComboBox *>("dcbCdrom");
    // Qt paints sibling widgets in the order of children(), so the one with the higher index lies
    // on top.
    const QObjectList order = dialog.children();
    QVERIFY(order.indexOf(label) > order.indexOf(drive));
    // The underline is drawn on the background above the box, not on the box's light frame:
    // the pixels that the "&" adds lie above the box.
    dialog.show();
    // The two pictures differ only in the "&", so every pixel that differs between them belongs to
    // the underline.
    const QImage underlined = dialog.grab().toImage();
    const QString text = label->text();
    label->setText(QString(text).remove(QLatin1Char('&')));
    const QImage plain = dialog.grab().toImage();
    label->setText(text);
    int added = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = label->x(); x < label->x() + label->width(); ++x)
            if (underlined.pixel(x, y) != plain.pixel(x, y)) {
                // Fails at the first differing pixel on or below the top edge of the box.
                QVERIFY2(y < drive->y(), qPrintable(QStringLiteral("underline at row %1").arg(y)));
                ++added;
            }
    // Without this count the test would also pass if no underline were drawn at all, since the
    // loop would then find no difference to check.
    QVERIFY(added >= 4);
}

void TestVoiceDialogs::copyFocusAndTabOrder()
{
    FakeServices fakes;
    TSettings settings;
    fakes.drives.list = {{"/", "", false}, {"/media/a/", "A", true}};
    TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
    dialog.show();
    dialog.activateWindow();
    // Before the window is active, focusWidget() may be null, and the next line dereferences it.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnOk"));
    QStringList visited;
    // Three presses go once round the ring and end on OK again, so the arrow key below is sent to
    // that button.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"btnCancel", "dcbCdrom", "btnOk"}));
    // An arrow key on OK leaves the drive as it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(dialog.findChild<QComboBox *>("dcbCdrom")->currentText(),
             QStringLiteral("A (/media/a/)"));
}

void TestVoiceDialogs::copyLongNamesShortened()
{
    // A disc as udisks mounts it, /media/<user>/<label>.
    const std::string root = "/media/sakuranomiya-taro/MEL2POPLAR_VOICE_COLLECTION_DISC2/";
    FakeServices fakes;
    TSettings settings;
    fakes.drives.list = {{root, "MEL2POPLAR_VOICE_COLLECTION_DISC2", true}};
    TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
    dialog.show();
    auto *drive = dialog.findChild<TDriveComboBox *>("dcbCdrom");
    const QString full = drive->currentText();
    QCOMPARE(full, QString::fromStdString("MEL2POPLAR_VOICE_COLLECTION_DISC2 (" + root + ")"));
    // currentText() keeps the full name, while shownText() is the form shortened to the box. The
    // tests below want the ellipsis between the start of the label and the end of the path.
    const QString shown = drive->shownText();
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("MEL2")));
    QVERIFY(shown.endsWith(QStringLiteral("/)")));
    // Being shortened is not enough: the text must also stay more than 16 pixels narrower than the
    // box.
    QVERIFY(drive->fontMetrics().horizontalAdvance(shown) < drive->width() - 16);
    QCOMPARE(drive->toolTip(), full);

    // The progress line names the file being copied within the message panel.
    const std::string source = root + "WAVE/EVENT/YUK00101.wav";
    // Called directly, so the line can be tested without running a copy.
    dialog.showSource(source);
    auto *line = dialog.findChild<QLabel *>("lblMsg2");
    const QRect panel = dialog.findChild<QWidget *>("shpMsg")->geometry();
    QVERIFY2(panel.contains(line->geometry()), qPrintable(line->text()));
    QVERIFY(line->text().contains(QChar(0x2026)));
    // The file name has to survive the shortening, because it is the part that changes from one
    // file to the next.
    QVERIFY(line->text().endsWith(QStringLiteral("YUK00101.wav")));
    QCOMPARE(line->toolTip(), QString::fromStdString(source));
    // A path that fits is shown whole.
    dialog.showSource("/media/cd/WAVE/EVENT/YUK00101.wav");
    QCOMPARE(line->text(), QStringLiteral("/media/cd/WAVE/EVENT/YUK00101.wav"));
    // The tool tip of the long path must be cleared. If it stayed, LineText would go on reporting
    // the earlier file.
    QCOMPARE(line->toolTip(), QString());
}

void TestVoiceDialogs::copyCancelButtonAndEsc()
{
    TempDir dir;
    FakeServices fakes;
    TSettings settings;
    settings.wavedir = dir.path() + "/WAVE";
    for (int way = 0; way < 3; ++way) {
        // A new dialog for each way of cancelling, while the settings are shared: a folder made in
        // any of the three rounds would be found after the loop.
        TfrmWave dialog(&m_owner, fakes.files, fakes.messages, fakes.drives, fakes.paths, settings);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("WAVEファイルのコピー"));
        QCOMPARE(dialog.size(), QSize(368, 96));
        QTimer::singleShot(0, &dialog, [&] { CancelBy(dialog, way); });
        QCOMPARE(dialog.exec(), int(TfrmWave::kCancelled));
    }
    QVERIFY(!std::filesystem::exists(settings.wavedir)); // nothing made before OK
}

namespace {

// A fixture disc and a voice folder, copied from with every copy slowed down as on a drive that
// seeks, character 0's files only.
struct SlowDisc {
    TempDir dir;
    FakeServices fakes;
    TSettings settings;
    // Atomic, so that the copy may count on one thread while the dialog's timers read the value on
    // another.
    std::atomic<int> copiesStarted{0};

    explicit SlowDisc(int msPerFile)
    {
        voicefixture::FillVolume(dir.path() + "/disc");
        fakes.drives.list = {{dir.path() + "/disc/", "DISC", true, "iso9660"}};
        settings.wavedir = dir.path() + "/WAVE";
        settings.usewave = "1000000000";
        // The hook keeps a pointer to this object, so the object must stay where it was built. The
        // atomic member already rules out copying and moving it.
        fakes.files.beforeBatchCopy = [this, msPerFile](const std::string &) {
            // Counted before the wait, so the number includes the file that is still being copied.
            ++copiesStarted;
            std::this_thread::sleep_for(std::chrono::milliseconds(msPerFile));
        };
    }
    // The voice folder's files; a file that is not a whole voice file of the disc goes to faults.
    int installed(QStringList &faults) const
    {
        int count = 0;
        // This iterator throws when the voice folder does not exist, so it must be called only
        // after a copy has made the folder.
        for (const auto &entry : std::filesystem::recursive_directory_iterator(settings.wavedir)) {
            if (!entry.is_regular_file())
                continue;
            ++count;
            const std::string name = entry.path().filename().string();
            // Rebuilds the table's form of the entry from the last two parts of the path:
            // ".../WAVE/NOON/YUK00101.wav" gives "\NOON\YUK00101.wav".
            const std::string voice =
                "\\" + entry.path().parent_path().filename().string() + "\\" + name;
            // Opened as binary and compared in full, so a file that was cut short is reported in
            // faults, though it still counts as a file.
            std::ifstream in(entry.path(), std::ios::binary);
            if (std::string(std::istreambuf_iterator<char>(in), {}) !=
                voicefixture::WaveBytes(voice))
                faults << QString::fromStdString(name);
        }
        return count;
    }
};

} // namespace

void TestVoiceDialogs::copyAnswersWhileTheDiscSeeks()
{
    SlowDisc disc(20);
    TfrmWave dialog(&m_owner, disc.fakes.files, disc.fakes.messages, disc.fakes.drives,
                    disc.fakes.paths, disc.settings);
    auto *msg1 = dialog.findChild<QLabel *>("lblMsg1");
    auto *msg2 = dialog.findChild<QLabel *>("lblMsg2");
    // The dialog's own events while the copy runs: ticks of a 10 ms timer, and the files shown.
    int ticks = 0;
    QSet<QString> shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &dialog, [&] {
        // Ticks before the copy starts or after the first line has changed back say nothing about
        // it, so they are left out.
        if (msg1->text() == QStringLiteral("WAVEファイルをコピーしています。")) {
            ++ticks;
            shown.insert(LineText(*msg2));
        }
    });
    watch.start(10);
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("btnOk")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QStringList faults;
    const int files = disc.installed(faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(' ')));
    // Each installed file was started exactly once: nothing was copied twice, and nothing was
    // started without arriving.
    QCOMPARE(disc.copiesStarted.load(), files);
    // Keeps the limits below meaningful, since with no files at all they would be 0 and would
    // always hold.
    QVERIFY(files >= 10);
    // At 20 ms a file the copy takes 200 ms or more: a dialog that answers ticks through it.
    QVERIFY2(ticks >= files / 2, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
    // A looser limit than the one for ticks, because several ticks may see the same file. With 40
    // files, 20 ticks and 10 different names are enough.
    QVERIFY(shown.size() >= files / 4);
    // The last file of character 0 must have been shown by its path on the disc, so the line
    // follows the copy to its end.
    QVERIFY(shown.contains(QString::fromStdString(
        voicefixture::VolumeFile(disc.dir.path() + "/disc", VoiceFileSet(0).back()))));
    QVERIFY(!QApplication::overrideCursor());
}

void TestVoiceDialogs::copyCancelledWhileCopying()
{
    for (int way = 0; way < 3; ++way) {
        // A new disc for each way, so the counter starts at 0 and the voice folder holds only this
        // round's files.
        SlowDisc disc(20);
        TfrmWave dialog(&m_owner, disc.fakes.files, disc.fakes.messages, disc.fakes.drives,
                        disc.fakes.paths, disc.settings);
        // -1 means not cancelled yet. Once it is set, the guard in the timer stops a second
        // cancel.
        int startedAtCancel = -1;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &dialog, [&] {
            if (startedAtCancel >= 0 || disc.copiesStarted < 3)
                return;
            // Read before the cancel is sent. A copy that starts between the two is not in this
            // number, which is why one more is allowed below.
            startedAtCancel = disc.copiesStarted;
            CancelBy(dialog, way);
            // The dialog stays until the file in hand is copied.
            QVERIFY(dialog.isVisible());
        });
        // At 2 ms the timer fires several times within the 20 ms of a single file, so the cancel
        // arrives while copies are still under way.
        watch.start(2);
        QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("btnOk")->click(); });
        QCOMPARE(dialog.exec(), int(TfrmWave::kCancelled));
        // Shows that the cancel came from the timer, after at least three files had been started.
        QVERIFY(startedAtCancel >= 3);
        // The file in hand, and at most the one whose start crossed the press, are finished.
        QVERIFY(disc.copiesStarted <= startedAtCancel + 1);
        QStringList faults;
        // Every file that was started is there, and the contents check shows that each is whole,
        // so cancelling leaves no partial file behind.
        QCOMPARE(disc.installed(faults), disc.copiesStarted.load());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(' ')));
        // Cancelling is not a failure: it ends the copy without any message box.
        QVERIFY(disc.fakes.messages.shown.empty());
        QVERIFY(!QApplication::overrideCursor());
    }
}

// Creates the QApplication before the test object. The order matters, because m_owner is a QWidget
// and cannot be constructed without one.
QTEST_MAIN(TestVoiceDialogs)
#include "test_voicedialogs.moc"
