// The picture button, the up-down control, the text conversion and the measure of drawn texts.

#include "controls/custombitbtn.h"
#include "controls/formsupport.h"
#include "controls/qtext.h"
#include "controls/updown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests compare pixels exactly, so the face needs one known opaque colour instead of whatever
// grey the desktop theme supplies.
const QColor kFace(192, 192, 192);

// A 54 x 86 glyph on background, with a red body (10..43, 20..79) holding a white dot at 20,30.
QImage Glyph(QColor background)
{
    // RGB32 carries no alpha channel, so a transparent area can come only from how the button
    // treats the pixel colours. The red body stays clear of the bottom-left corner (0,85), which
    // therefore keeps the background colour.
    QImage glyph(54, 86, QImage::Format_RGB32);
    glyph.fill(background);
    for (int y = 20; y < 80; ++y)
        for (int x = 10; x < 44; ++x)
            glyph.setPixelColor(x, y, Qt::red);
    // The dot is set after the loops, because 20,30 lies inside the body and would otherwise be
    // painted red.
    glyph.setPixelColor(20, 30, Qt::white);
    return glyph;
}

// The button as the screen shows it; the 54 x 86 glyph sits at 2,2 of the 58 x 90 button.
QImage Shown(TCustomBitBtn &button)
{
    // One fixed format makes whole-image comparisons depend on the pixels alone, since QImage also
    // counts images of different formats as unequal.
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration. A slot ending in
// _data is not a test itself: it fills the table of the slot it is named after, which then runs
// once for each row.
class TestControls : public QObject {
    Q_OBJECT

  private slots:
    void glyphTransparency_data();
    void glyphTransparency();
    void glyphIsCopied();
    void focusLeavesTheGlyphAsItIs();
    void upDownSteps();
    void upDownReadsTheEdit();
    void upDownArrowsAndKeys();
    void textsAsQtStrings();
    void textFitsAsDrawn_data();
    void textFitsAsDrawn();
};

void TestControls::glyphTransparency_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("dot");
    // The bottom-left pixel decides: white there makes every white pixel show the face.
    QTest::newRow("white background: white dot shows the face") << QColor(Qt::white) << kFace;
    // Here the corner is grey, so white is an ordinary colour and the dot must survive.
    QTest::newRow("face background: white dot stays white") << kFace << QColor(Qt::white);
}

void TestControls::glyphTransparency()
{
    QFETCH(QColor, background);
    QFETCH(QColor, dot);
    TCustomBitBtn button;
    QPalette palette = button.palette();
    // The button takes its face from its own palette, which is why the expected grey is set before
    // anything is drawn.
    palette.setColor(QPalette::Button, kFace);
    button.setPalette(palette);
    button.resize(58, 90);
    button.setGlyph(Glyph(background));

    const QImage shown = Shown(button);
    // Adding 2 turns glyph coordinates into button coordinates. Glyph pixel 5,5 is background and
    // shows the face in both rows; 30,60 is inside the red body; 20,30 is the dot, the one pixel
    // that differs between the rows.
    QCOMPARE(shown.pixelColor(2 + 5, 2 + 5), kFace);
    QCOMPARE(shown.pixelColor(2 + 30, 2 + 60), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(2 + 20, 2 + 30), dot);
    QVERIFY(button.text().isEmpty());
}

void TestControls::glyphIsCopied()
{
    TCustomBitBtn button;
    button.resize(58, 90);
    QImage glyph = Glyph(Qt::white);
    button.setGlyph(glyph);
    const QImage before = Shown(button);
    // Filling the caller's image after setGlyph must change neither the drawn button nor glyph().
    // A button that kept a pointer or reference to this image would turn blue.
    glyph.fill(Qt::blue);
    QCOMPARE(Shown(button), before);
    QCOMPARE(button.glyph().pixelColor(30, 60), QColor(Qt::red));
}

void TestControls::focusLeavesTheGlyphAsItIs()
{
    QWidget window;
    auto *button = new TCustomBitBtn(&window);
    button->setGeometry(0, 0, 58, 90);
    button->setGlyph(Glyph(kFace));
    auto *other = new QLineEdit(&window);
    other->setGeometry(0, 100, 50, 20);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The line edit takes the focus first so that the first picture surely shows the button
    // without it. The window has to be active by then, as hasFocus() is false in an inactive
    // window.
    other->setFocus();
    const QImage unfocused = Shown(*button);
    // The Tab reason matters: some styles draw a focus mark only when the focus arrived by
    // keyboard.
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    const QImage focused = Shown(*button);
    // Every pixel of the glyph is drawn as without the focus; the focus shows around it.
    const QRect glyph(2, 2, 54, 86);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 58; ++x)
            if (glyph.contains(x, y) && focused.pixel(x, y) != unfocused.pixel(x, y))
                QFAIL(qPrintable(
                    QStringLiteral("the focus changes the glyph at %1,%2").arg(x).arg(y)));
    // Without this check a button that never shows its focus would pass. As the glyph's pixels
    // were equal, the difference must lie in the 2 pixel border around it.
    QVERIFY(focused != unfocused);
}

void TestControls::upDownSteps()
{
    QLineEdit edit;
    TUpDown upDown;
    upDown.setAssociate(&edit);
    upDown.setRange(1, 9);
    upDown.setPosition(8);
    QCOMPARE(edit.text(), QStringLiteral("8"));
    // The spy is created after the setup, so the signals counted below come from the two steps
    // alone.
    QSignalSpy changing(&upDown, &TUpDown::changing);

    upDown.step(1);
    QCOMPARE(upDown.position(), 9);
    upDown.step(1); // no wrap at the top
    QCOMPARE(upDown.position(), 9);
    QCOMPARE(edit.text(), QStringLiteral("9"));
    // The second step moved nothing, yet it counts: the signal announces an attempted step, not a
    // changed position.
    QCOMPARE(changing.count(), 2);

    upDown.setPosition(1);
    upDown.step(-1); // nor at the bottom
    QCOMPARE(upDown.position(), 1);
    // A position beyond the range is not refused but brought to the nearest end, here 12 to 9.
    upDown.setPosition(12);
    QCOMPARE(upDown.position(), 9);
}

void TestControls::upDownReadsTheEdit()
{
    QLineEdit edit;
    TUpDown upDown;
    upDown.setAssociate(&edit);
    upDown.setRange(1, 9);
    upDown.setPosition(5);

    // Typed text counts as the position. The step below therefore starts from 7 and gives 6;
    // starting from the 5 set earlier, it would give 4.
    edit.setText(QStringLiteral("7"));
    QCOMPARE(upDown.position(), 7);
    upDown.step(-1);
    QCOMPARE(edit.text(), QStringLiteral("6"));

    // Out of range, empty or not a number: the last position stays.
    for (const char *text : {"0", "", "x"}) {
        // The text "0" is a number but lies below the minimum of 1, so position() still answers
        // with the 6 left by the step.
        edit.setText(QString::fromLatin1(text));
        QCOMPARE(upDown.position(), 6);
    }
}

void TestControls::upDownArrowsAndKeys()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *upDown = new TUpDown(&window);
    upDown->setGeometry(20, 0, 15, 20);
    upDown->setAssociate(edit);
    upDown->setRange(0, 9);
    upDown->setPosition(3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The control is 20 pixels high: a click at y 4 hits the upper arrow and one at y 16 the
    // lower. The position goes from 3 to 4, then over 3 to 2.
    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(7, 4));
    QCOMPARE(upDown->position(), 4);
    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(7, 16));
    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(7, 16));
    QCOMPARE(upDown->position(), 2);

    edit->setFocus();
    // The keys go to the edit, not to the up-down, so the control has to react to the arrow keys
    // of its associate. From 2, one Up gives 3 and two Downs give 1.
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QStringLiteral("1"));
}

// The input is taken as UTF-8, in which each of these Japanese characters has three bytes. That is
// why the view of 6 bytes below holds exactly two of them.
void TestControls::textsAsQtStrings()
{
    using namespace std::string_view_literals;
    QCOMPARE(ToQString("すずらん"), QStringLiteral("すずらん"));
    QCOMPARE(ToQString(""), QString());
    // A view into a longer text ends where the view ends, not at a NUL.
    QCOMPARE(ToQString("起動カウンター"sv.substr(0, 6)), QStringLiteral("起動"));
    // The sv suffix keeps the length of 3; as a plain C string the text would end after the "a".
    QCOMPARE(ToQString("a\0b"sv), QString(QChar(u'a')) + QChar(u'\0') + QChar(u'b'));
    // The byte FF can't occur in valid UTF-8 and becomes one replacement character instead of
    // vanishing.
    QCOMPARE(ToQString("\xff"), QString(QChar(QChar::ReplacementCharacter)));
}

void TestControls::textFitsAsDrawn_data()
{
    QTest::addColumn<QFont>("font");
    QFont bold = FormFont(16);
    bold.setBold(true);
    // Slanted letters can reach past their advance, which makes the italic row the hardest for a
    // measure that ignores ink.
    QFont boldItalic = bold;
    boldItalic.setItalic(true);
    QFont fixedBold = FixedFormFont(12);
    fixedBold.setBold(true);
    QFont condensed = bold;
    condensed.setStretch(70);
    QFont latin(QStringLiteral("Sans Serif"));
    latin.setPixelSize(20);
    latin.setBold(true);
    QTest::newRow("greeting, 16 px bold") << bold;
    QTest::newRow("form, 10 px") << FormFont(10);
    QTest::newRow("bold italic") << boldItalic;
    QTest::newRow("fixed, 12 px bold") << fixedBold;
    QTest::newRow("condensed bold") << condensed;
    QTest::newRow("toolkit's sans, 20 px bold") << latin;
}

// Whatever the advance shows, a text fits exactly where its drawn width (its ink included)
// reaches: not a pixel sooner or later.
void TestControls::textFitsAsDrawn()
{
    QFETCH(QFont, font);
    // Letters such as f and j and the slash often have ink outside their advance, at either end of
    // the text.
    const QStringList texts = {QStringLiteral("今日はゆかりさん の誕生日です☆"),
                               QStringLiteral("2026/12/15"),
                               QStringLiteral("12345"),
                               QStringLiteral("ff"),
                               QStringLiteral("jW"),
                               QStringLiteral("/fj/"),
                               QStringLiteral("ようこそ！")};
    for (const QString &text : texts) {
        const int drawn = DrawnWidth(font, text);
        const int advance = QFontMetrics(font).horizontalAdvance(text);
        QVERIFY2(TextFits(font, text, drawn), qPrintable(text));
        QVERIFY2(!TextFits(font, text, drawn - 1), qPrintable(text));
        // This holds only if the drawn width is never below the advance. With an advance of 50 and
        // ink reaching 53, for example, 53 fits while 52 and 49 do not.
        QVERIFY2(!TextFits(font, text, advance - 1), qPrintable(text));
        QVERIFY2(TextFits(font, text, drawn + 40), qPrintable(text));
    }
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp file and
// not in a header.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
