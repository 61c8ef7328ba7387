/*
 * Checks the version box TfrmVer: where it places itself relative to its owner, how its texts fit
 * the panel, and that either way of closing hides it. Every test makes its own owner widget and
 * box on the stack, so the tests share no state and can run in any order.
 */
#include "settings/frmver.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestFrmVer : public QObject {
    Q_OBJECT

  private slots:
    void centresOverTheOwnerAndStaysOnTheScreen_data();
    void centresOverTheOwnerAndStaysOnTheScreen();
    void textsStayInsideTheDarkPanel();
    void closesByOkAndByEsc();
};

void TestFrmVer::centresOverTheOwnerAndStaysOnTheScreen_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QPoint>("expected");
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // x is 100 + (280 - 226) / 2 = 127; y is 100 + (400 - 93) / 2 = 253, with the half pixel
    // dropped.
    QTest::newRow("centred") << QRect(100, 100, 280, 400) << QPoint(127, 253);
    QTest::newRow("odd difference truncated") << QRect(100, 100, 281, 400) << QPoint(127, 253);
    // Plain centring would give -173,-97, so both coordinates are clamped to 0.
    QTest::newRow("off the top-left corner") << QRect(-200, -150, 280, 200) << QPoint(0, 0);
    QTest::newRow("off the bottom-right corner")
        << QRect(screen.width() - 100, screen.height() - 50, 280, 400)
        << QPoint(screen.width() - 226, screen.height() - 93);
}

void TestFrmVer::centresOverTheOwnerAndStaysOnTheScreen()
{
    QFETCH(QRect, owner);
    QFETCH(QPoint, expected);
    QWidget settingsWindow;
    settingsWindow.setGeometry(owner);
    // The owner needs its geometry before this, because the position is compared without the box
    // ever being shown.
    TfrmVer box(&settingsWindow);
    QCOMPARE(box.size(), QSize(226, 93));
    QCOMPARE(box.pos(), expected);
}

void TestFrmVer::textsStayInsideTheDarkPanel()
{
    QWidget settingsWindow;
    TfrmVer box(&settingsWindow);
    const QRect panel = box.findChild<QWidget *>("shpVer")->geometry();
    QCOMPARE(panel, QRect(4, 4, 217, 57));
    for (const char *name : {"lblTitle", "lblName", "lblCopy", "imgVanto"}) {
        const QLabel *label = box.findChild<QLabel *>(name);
        QVERIFY2(label, name);
        // geometry() is relative to the parent widget, so this comparison relies on label and
        // panel having the same parent.
        QVERIFY2(panel.contains(label->geometry()), name);
        QCOMPARE(label->font().pixelSize(), 12);
        QVERIFY2(label->font().families().contains(QStringLiteral("IPAPGothic")), name);
    }
    QCOMPARE(box.findChild<QLabel *>("lblTitle")->text(), QStringLiteral("すずらん起動カウンター"));
    QVERIFY(!box.findChild<QLabel *>("imgVanto")->pixmap().isNull());
}

void TestFrmVer::closesByOkAndByEsc()
{
    QWidget settingsWindow;
    {
        TfrmVer box(&settingsWindow);
        // Without show() the visibility check below would pass even if the click did nothing.
        box.show();
        QTest::mouseClick(box.findChild<QPushButton *>("btnOk"), Qt::LeftButton);
        QVERIFY(!box.isVisible());
    }
    {
        TfrmVer box(&settingsWindow);
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!box.isVisible());
    }
}

QTEST_MAIN(TestFrmVer)
#include "test_frmver.moc"
