#include "controls/custombitbtn.h"
#include "profile/frmgirl.h"
#include "profile/logic/profiletext.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"
#include "support/fakeservices.h"

#include <QAction>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>

#include <memory>

class TestFrmGirl : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void opensAtTheFirstCharacterWithFrameZero();
    void timerFlipsTheFrameAndAClickKeepsIt();
    void pictureClickStepsFromTheLastBackToTheFirst();
    void menuChoiceMarksOnlyThatItem();
    void placedOverTheSettingsWindowAndKeptOnTheScreen();
    void everyProfileFitsItsFrameInTheFormFont();
    void closesByTheButtonAndByEsc();
    void menuMarksOnlyTheChosenCharacter();

  private:
    QAction *item(int n) const;
    int markedCount() const;
    void verifyShows(int n, int frame) const;

    std::unique_ptr<QWidget> m_settingsWindow;
    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<TfrmGirl> m_viewer;
};

void TestFrmGirl::init()
{
    // The viewer is centred over this window, so the geometry here is the base of the numbers in
    // the placement test.
    m_settingsWindow = std::make_unique<QWidget>();
    m_settingsWindow->setGeometry(200, 150, 280, 372);
    CreateDataForm(m_settingsWindow.get());
    m_fakes = std::make_unique<FakeServices>();
    m_viewer = std::make_unique<TfrmGirl>(m_settingsWindow.get(), m_fakes->messages);
}

void TestFrmGirl::cleanup()
{
    // The viewer goes first, while the window and the message service it was given still exist.
    // The data form is freed before the window it was created with.
    m_viewer.reset();
    FreeDataForm();
    m_settingsWindow.reset();
    // Runs after every test, so an error message reported during any of them fails that test even
    // if it never looks at the messages.
    QVERIFY(m_fakes->messages.errors.empty());
}

QAction *TestFrmGirl::item(int n) const
{
    // Gives null when no action has that name, and the callers dereference the result unchecked.
    return m_viewer->findChild<QAction *>(QStringLiteral("mnuGirl%1").arg(n));
}

int TestFrmGirl::markedCount() const
{
    int count = 0;
    for (int n = 0; n < kCharacterCount; ++n)
        count += item(n)->isChecked() ? 1 : 0;
    return count;
}

// Character n's seven texts in the value labels, her item the only marked one, and her frame
// (as stored, never mirrored) on the picture button.
void TestFrmGirl::verifyShows(int n, int frame) const
{
    // A failing check returns from this helper alone. The calling test is marked as failed but
    // still carries on with its next line.
    QVERIFY(item(n)->isChecked());
    QCOMPARE(markedCount(), 1);
    const auto lines = ProfileLines(CharacterProfiles[n]);
    for (int i = 0; i < kProfileLineCount; ++i) {
        const QLabel *value = m_viewer->findChild<QLabel *>(QStringLiteral("lblName%1").arg(i));
        QCOMPARE(value->text(), QString::fromStdString(lines[i]));
    }
    const QImage stored = GetFrame(FrameKind::Data, n, frame);
    // Without this check a missing frame could pass, as two null images compare equal.
    QVERIFY(!stored.isNull());
    QCOMPARE(m_viewer->findChild<TCustomBitBtn *>("bbtChara")->glyph(), stored);
}

void TestFrmGirl::opensAtTheFirstCharacterWithFrameZero()
{
    verifyShows(0, 0);
    for (int n = 0; n < kCharacterCount; ++n)
        QCOMPARE(item(n)->text().toStdString(), std::string(CharacterProfiles[n].fullName));
    // Frame 0 of character 0 differs from its mirror image, so the comparison above tells them
    // apart.
    QVERIFY(GetFrame(FrameKind::Data, 0, 0) != MirrorFrame(GetFrame(FrameKind::Data, 0, 0)));
    const QTimer *timer = m_viewer->findChild<QTimer *>("timTimer");
    QVERIFY(timer->isActive());
    // Other tests rely on this interval: they finish their checks well before the first tick or
    // stop the timer.
    QCOMPARE(timer->interval(), 400);
}

void TestFrmGirl::timerFlipsTheFrameAndAClickKeepsIt()
{
    // The two frames of the animation differ for the characters seen here.
    QVERIFY(GetFrame(FrameKind::Data, 0, 0) != GetFrame(FrameKind::Data, 0, 1));
    // If the frames were alike, the comparisons below could not tell a flip from a standstill.
    QVERIFY(GetFrame(FrameKind::Data, 1, 0) != GetFrame(FrameKind::Data, 1, 1));
    auto *chara = m_viewer->findChild<TCustomBitBtn *>("bbtChara");
    // The first tick comes after about 400 ms, so 1000 ms leaves room for a slow machine. The
    // timer is then stopped at once, since the next tick would flip back to frame 0; from there
    // the test calls timTimerTimer() itself.
    QTRY_COMPARE_WITH_TIMEOUT(chara->glyph(), GetFrame(FrameKind::Data, 0, 1), 1000);
    m_viewer->findChild<QTimer *>("timTimer")->stop();
    verifyShows(0, 1);

    // The click moves from character 0 to 1 but leaves the frame at 1; it does not restart the
    // animation at frame 0.
    QTest::mouseClick(chara, Qt::LeftButton);
    verifyShows(1, 1);
    m_viewer->timTimerTimer();
    verifyShows(1, 0);
    m_viewer->timTimerTimer();
    verifyShows(1, 1);
}

void TestFrmGirl::pictureClickStepsFromTheLastBackToTheFirst()
{
    item(9)->trigger();
    verifyShows(9, 0);
    QTest::mouseClick(m_viewer->findChild<TCustomBitBtn *>("bbtChara"), Qt::LeftButton);
    verifyShows(0, 0);
}

void TestFrmGirl::menuChoiceMarksOnlyThatItem()
{
    item(2)->trigger();
    verifyShows(2, 0);
    item(4)->trigger();
    verifyShows(4, 0);
    // Choosing the item already marked keeps it marked.
    item(4)->trigger();
    verifyShows(4, 0);
}

void TestFrmGirl::placedOverTheSettingsWindowAndKeptOnTheScreen()
{
    QCOMPARE(m_viewer->findChild<QWidget *>("pnlClient")->size(), QSize(288, 192));
    QCOMPARE(m_viewer->width(), 288);
    // Centred over the settings window: x is 200 + (280 - 288) / 2 = 196. The height is taken from
    // the viewer and not written as a number, as it is more than the 192 of pnlClient alone.
    QCOMPARE(m_viewer->pos(), QPoint(196, 150 + (372 - m_viewer->height()) / 2));

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The position is set during construction, as pos() is checked without a show(). A new viewer
    // is therefore needed for each place of the settings window.
    m_viewer.reset();
    m_settingsWindow->setGeometry(screen.width() - 100, screen.height() - 50, 280, 372);
    m_viewer = std::make_unique<TfrmGirl>(m_settingsWindow.get(), m_fakes->messages);
    // Centring would give x = width - 104, leaving 184 pixels beyond the right edge, so the viewer
    // is pushed back until it ends at the edge.
    QCOMPARE(m_viewer->pos(), QPoint(screen.width() - 288, screen.height() - m_viewer->height()));

    m_viewer.reset();
    m_settingsWindow->setGeometry(-250, -300, 280, 372);
    m_viewer = std::make_unique<TfrmGirl>(m_settingsWindow.get(), m_fakes->messages);
    // Centring would give x = -250 - 4 = -254 and a negative y as well; both are raised to 0.
    QCOMPARE(m_viewer->pos(), QPoint(0, 0));
}

void TestFrmGirl::everyProfileFitsItsFrameInTheFormFont()
{
    const QRect frame = m_viewer->findChild<QFrame *>("bvlGirl")->geometry();
    QCOMPARE(frame, QRect(4, 4, 281, 153));
    for (int n = 0; n < kCharacterCount; ++n) {
        item(n)->trigger();
        for (const QLabel *label : m_viewer->findChildren<QLabel *>()) {
            if (label->objectName() == QLatin1String("imgGirl"))
                continue;
            const QByteArray what =
                label->objectName().toUtf8() + " of character " + QByteArray::number(n);
            // The whole label must lie within x 4 to 284 and y 4 to 156. Geometry is relative to
            // the parent widget, so the comparison holds as long as the labels and bvlGirl share a
            // parent.
            QVERIFY2(frame.contains(label->geometry()), what);
            QCOMPARE(label->font().pixelSize(), 12);
            QVERIFY2(label->font().bold(), what);
            QVERIFY2(label->font().families().contains(QStringLiteral("IPAPGothic")), what);
        }
    }
}

void TestFrmGirl::closesByTheButtonAndByEsc()
{
    m_viewer->show();
    // Keyboard focus is settled only once the window is active, so the focus checks must wait for
    // it.
    QVERIFY(QTest::qWaitForWindowActive(m_viewer.get()));
    // Tab order: the picture button first, then the close button.
    QCOMPARE(m_viewer->focusWidget(), m_viewer->findChild<QWidget *>("bbtChara"));
    QCOMPARE(m_viewer->focusWidget()->nextInFocusChain(),
             m_viewer->findChild<QWidget *>("bbtClose"));
    QTest::mouseClick(m_viewer->findChild<QPushButton *>("bbtClose"), Qt::LeftButton);
    QVERIFY(!m_viewer->isVisible());

    m_viewer = std::make_unique<TfrmGirl>(m_settingsWindow.get(), m_fakes->messages);
    m_viewer->show();
    // QDialog itself turns Esc into a reject, which hides the dialog.
    QTest::keyClick(m_viewer.get(), Qt::Key_Escape);
    QVERIFY(!m_viewer->isVisible());
}

void TestFrmGirl::menuMarksOnlyTheChosenCharacter()
{
    // One menu row as the m_viewer's menu draws it, checkable or not, checked or not.
    const QMenu *menu = m_viewer->findChild<QMenu *>("mnuSelect");
    const auto row = [menu](QStyleOptionMenuItem::CheckType checkType, bool checked) {
        QStyleOptionMenuItem option;
        option.initFrom(menu);
        option.rect = QRect(0, 0, 160, 22);
        option.text = QStringLiteral("白石 ゆかり");
        option.menuItemType = QStyleOptionMenuItem::Normal;
        // Set for all rows, so that the space for marks is the same in each and a difference in
        // the images can come only from the mark.
        option.menuHasCheckableItems = true;
        option.checkType = checkType;
        option.checked = checked;
        QImage image(option.rect.size(), QImage::Format_RGB32);
        // A new QImage has undefined contents; without the fill, pixels the style leaves alone
        // would make equal rows differ.
        image.fill(Qt::white);
        QPainter painter(&image);
        menu->style()->drawControl(QStyle::CE_MenuItem, &option, &painter, menu);
        return image;
    };
    const QImage plain = row(QStyleOptionMenuItem::NotCheckable, false);
    // An unmarked character must look like a plain item, without an empty check box. The next line
    // shows that the images do differ once there is a mark.
    QCOMPARE(row(QStyleOptionMenuItem::NonExclusive, false), plain);
    QVERIFY(row(QStyleOptionMenuItem::NonExclusive, true) != plain);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFrmGirl)
#include "test_frmgirl.moc"
