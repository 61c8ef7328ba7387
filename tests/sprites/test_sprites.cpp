// The image store and the sprite composition: the lists and their frames, the pixel convention
// the composition depends on, the two raster operations, mirroring and the greeting window's
// drawing of both characters.

#include "content/spriteframes.h"
#include "content/tables.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QResource>
#include <QtTest>
#include <cmath>

namespace {

const QSize kSprite(54, 86);

QImage Uniform(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The figure's pixels of a mask frame: its bounding box and whether a pixel belongs to it.
bool InFigure(const QImage &mask, int x, int y)
{
    return (mask.pixel(x, y) & 0xffffff) == 0;
}

QRect FigureBox(const QImage &mask)
{
    QRect box;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (InFigure(mask, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The greeting window's speech bubbles and their tails (window coordinates): the speaker's bubble
// with the tail over her at the left-hand place, and the information bubble with its tail over
// the companion at the right-hand place.
QRegion SpeakerBubble()
{
    return QRegion(52, 4, 305, 41) + QRegion(44, 30, 13, 13, QRegion::Ellipse) +
           QRegion(40, 34, 9, 9, QRegion::Ellipse);
}

QRegion CompanionBubble()
{
    return QRegion(60, 52, 305, 41) + QRegion(360, 55, 13, 13, QRegion::Ellipse) +
           QRegion(368, 55, 9, 9, QRegion::Ellipse);
}

// How many of the frame's figure pixels the bubbles cover: the speaker drawn mirrored at 0,6, the
// companion as stored at 364,6.
int UnderBubbles(const QImage &mask, bool speaker)
{
    const QRegion bubble = speaker ? SpeakerBubble() : CompanionBubble();
    int covered = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!InFigure(mask, x, y))
                continue;
            const QPoint at =
                speaker ? QPoint(mask.width() - 1 - x, 6 + y) : QPoint(364 + x, 6 + y);
            if (bubble.contains(at))
                ++covered;
        }
    return covered;
}

QString ListName(FrameKind kind, int n)
{
    return (kind == FrameKind::Data ? QStringLiteral("imlData") : QStringLiteral("imlMask")) +
           QString::number(n);
}

} // namespace

class TestSprites : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        m_window = new QWidget;
        CreateDataForm(m_window);
    }
    void cleanup()
    {
        FreeDataForm();
        delete m_window;
    }

    void storeIsPublishedAndFreed()
    {
        QVERIFY(frmData);
        QCOMPARE(frmData->parentWidget(), m_window);
        QVERIFY(!frmData->isVisible());
        QCOMPARE(frmData->windowTitle(), QStringLiteral("データ管理フォーム"));
        const auto *icon = frmData->findChild<QLabel *>(QStringLiteral("imgIcon"));
        QVERIFY(icon);
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        QVERIFY(!QApplication::windowIcon().isNull());
        FreeDataForm();
        QVERIFY(!frmData);
        QVERIFY(GetFrame(FrameKind::Data, 0, 0).isNull());
    }

    void storeDiesWithItsOwner()
    {
        delete m_window;
        m_window = nullptr;
        QVERIFY(!frmData);
    }

    // Every bundled picture is its PNG file as the toolkit decodes it (format, colour table,
    // pixels), lying in the resource data itself; a change to it changes a copy only.
    void picturesAreTheirPngFilesMappedAsStored()
    {
        const QDir sources(QStringLiteral(DODIVAZA_IMAGES_DIR));
        const QStringList files = sources.entryList({QStringLiteral("*.png")}, QDir::Files);
        QVERIFY(files.size() >= 30);
        for (const QString &file : files) {
            QImageReader reader(sources.filePath(file), "png");
            const QImage decoded = reader.read();
            const QString name = QFileInfo(file).completeBaseName();
            const QImage stored = LoadPicture(name);
            QVERIFY2(!decoded.isNull(), qPrintable(file));
            QCOMPARE(stored.format(), decoded.format());
            QCOMPARE(stored.colorTable(), decoded.colorTable());
            QVERIFY2(stored == decoded, qPrintable(name));
            const QResource resource(QStringLiteral(":/images/%1.pix").arg(name));
            const uchar *bits = stored.constBits();
            QVERIFY2(bits > resource.data() && bits < resource.data() + resource.size(),
                     qPrintable(name + QStringLiteral(" is a copy")));
        }
        QImage back = LoadPicture(QStringLiteral("counter_back"));
        back.fill(Qt::black);
        QVERIFY(LoadPicture(QStringLiteral("counter_back")) != back);
        QVERIFY(LoadPicture(QStringLiteral("no_such")).isNull());
    }

    void everyListHoldsItsFrames()
    {
        for (int n = 0; n < kCharacterCount; ++n)
            for (FrameKind kind : {FrameKind::Data, FrameKind::Mask}) {
                const auto *list = frmData->findChild<TImageList *>(ListName(kind, n));
                QVERIFY2(list, qPrintable(ListName(kind, n)));
                QCOMPARE(list->frameSize(), kSprite);
                QCOMPARE(list->count(), kSpriteFrameCount[n]);
                for (int i = 0; i < list->count(); ++i)
                    QCOMPARE(GetFrame(kind, n, i).size(), kSprite);
                QVERIFY(GetFrame(kind, n, kSpriteFrameCount[n]).isNull());
            }
        QVERIFY(GetFrame(FrameKind::Data, kCharacterCount, 0).isNull());
        QVERIFY(GetFrame(FrameKind::Mask, -1, 0).isNull());
    }

    // Mask pixels are pure black or pure white; the data is pure white wherever the mask is
    // white, and never pure white inside the figure (the chooser buttons draw white transparent).
    void everyFrameFollowsThePixelConvention()
    {
        for (int n = 0; n < kCharacterCount; ++n)
            for (int i = 0; i < kSpriteFrameCount[n]; ++i) {
                const QImage mask = GetFrame(FrameKind::Mask, n, i);
                const QImage data = GetFrame(FrameKind::Data, n, i);
                int figure = 0;
                for (int y = 0; y < kSprite.height(); ++y)
                    for (int x = 0; x < kSprite.width(); ++x) {
                        const QRgb m = mask.pixel(x, y) & 0xffffff;
                        const QRgb d = data.pixel(x, y) & 0xffffff;
                        const QString at = QStringLiteral("character %1 frame %2 at %3,%4")
                                               .arg(n)
                                               .arg(i)
                                               .arg(x)
                                               .arg(y);
                        QVERIFY2(m == 0 || m == 0xffffff, qPrintable(at));
                        if (m == 0xffffff)
                            QVERIFY2(d == 0xffffff, qPrintable(at));
                        else {
                            QVERIFY2(d != 0xffffff, qPrintable(at));
                            ++figure;
                        }
                    }
                QVERIFY(figure > 54 * 86 / 5);
            }
    }

    // Figures, props and ornaments keep two pixels from the frame's top and sides (the companion's
    // two rightmost columns fall outside the greeting window) and leave its bottom row free.
    void everyFigureKeepsAMarginInsideItsFrame()
    {
        const QRect inside(2, 2, kSprite.width() - 4, kSprite.height() - 3);
        for (int n = 0; n < kCharacterCount; ++n)
            for (int i = 0; i < kSpriteFrameCount[n]; ++i) {
                const QRect box = FigureBox(GetFrame(FrameKind::Mask, n, i));
                QVERIFY2(inside.contains(box),
                         qPrintable(QStringLiteral("character %1 frame %2 spans %3,%4 %5x%6")
                                        .arg(n)
                                        .arg(i)
                                        .arg(box.x())
                                        .arg(box.y())
                                        .arg(box.width())
                                        .arg(box.height())));
            }
    }

    // The standing figures' heights are in proportion to the profile heights: the tallest reaches
    // near the top margin, each other is her height scaled by the ratio of the centimetres, within
    // three pixels (hair ornaments and spiky hair stand over the crown).
    void figureHeightsFollowTheProfiles()
    {
        int tallest = 0;
        for (int n = 1; n < kCharacterCount; ++n)
            if (CharacterProfiles[n].heightCm > CharacterProfiles[tallest].heightCm)
                tallest = n;
        const QRect top = FigureBox(GetFrame(FrameKind::Mask, tallest, 0));
        QVERIFY2(top.top() <= 4, qPrintable(QString::number(top.top())));
        for (int n = 0; n < kCharacterCount; ++n) {
            const int rows = FigureBox(GetFrame(FrameKind::Mask, n, 0)).height();
            const double expected = double(top.height()) * CharacterProfiles[n].heightCm /
                                    CharacterProfiles[tallest].heightCm;
            QVERIFY2(std::abs(rows - expected) <= 3.0,
                     qPrintable(QStringLiteral("character %1, %2 cm: %3 rows, %4 expected")
                                    .arg(n)
                                    .arg(CharacterProfiles[n].heightCm)
                                    .arg(rows)
                                    .arg(expected)));
        }
    }

    // In the greeting window the bubbles' tails lie over the two characters. No pose may put a
    // prop under them: a frame hides at most a few pixels more there than the character's
    // standard frame (her hair, a bowed head, an elbow).
    void propsStandClearOfTheBubbleTails()
    {
        for (bool speaker : {true, false})
            for (int n = 0; n < kCharacterCount; ++n) {
                const int standard = UnderBubbles(GetFrame(FrameKind::Mask, n, 0), speaker);
                for (int i = 1; i < kSpriteFrameCount[n]; ++i) {
                    const int covered = UnderBubbles(GetFrame(FrameKind::Mask, n, i), speaker);
                    QVERIFY2(covered <= standard + 10,
                             qPrintable(QStringLiteral("%1 %2 frame %3: %4 pixels under the "
                                                       "bubble, %5 in the standard frame")
                                            .arg(speaker ? "speaker" : "companion")
                                            .arg(n)
                                            .arg(i)
                                            .arg(covered)
                                            .arg(standard)));
                }
            }
    }

    // Frame 1 is frame 0 with a blink: the same silhouette, changes only around the eyes.
    void alternateFrameIsTheStandardWithASmallChange()
    {
        for (int n = 0; n < kCharacterCount; ++n) {
            QCOMPARE(GetFrame(FrameKind::Mask, n, 1), GetFrame(FrameKind::Mask, n, 0));
            const QImage standard = GetFrame(FrameKind::Data, n, 0);
            const QImage alternate = GetFrame(FrameKind::Data, n, 1);
            QRect changed;
            int count = 0;
            for (int y = 0; y < kSprite.height(); ++y)
                for (int x = 0; x < kSprite.width(); ++x)
                    if (standard.pixel(x, y) != alternate.pixel(x, y)) {
                        changed |= QRect(x, y, 1, 1);
                        ++count;
                    }
            QVERIFY2(count > 0, qPrintable(QStringLiteral("character %1").arg(n)));
            QVERIFY2(changed.width() <= 20 && changed.height() <= 10 && changed.bottom() < 34,
                     qPrintable(QStringLiteral("character %1: %2 pixels in %3,%4 %5x%6")
                                    .arg(n)
                                    .arg(count)
                                    .arg(changed.x())
                                    .arg(changed.y())
                                    .arg(changed.width())
                                    .arg(changed.height())));
        }
    }

    void rasterOperationsComputeMaskAndNotTargetThenDataXor()
    {
        const QRgb target = 0xff123456;
        const QRgb mask = 0xfff0f00f;
        const QRgb data = 0xff5a5aa5;
        QImage image = Uniform(QSize(1, 1), target);
        BlitSprite(image, 0, 0, Uniform(QSize(1, 1), mask), Uniform(QSize(1, 1), data));
        const QRgb expected = ((mask & ~target) ^ data) & 0xffffff;
        QCOMPARE(image.pixel(0, 0) & 0xffffff, expected);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
    }

    void compositionKeepsTheBackgroundAndShowsTheData_data()
    {
        QTest::addColumn<QRgb>("background");
        QTest::newRow("silver") << QRgb(0xffc0c0c0);
        QTest::newRow("black") << QRgb(0xff000000);
        QTest::newRow("white") << QRgb(0xffffffff);
        QTest::newRow("odd colour") << QRgb(0xff3c7a19);
    }

    void compositionKeepsTheBackgroundAndShowsTheData()
    {
        QFETCH(QRgb, background);
        for (int n = 0; n < kCharacterCount; ++n)
            for (int i = 0; i < kSpriteFrameCount[n]; ++i) {
                const QImage mask = GetFrame(FrameKind::Mask, n, i);
                const QImage data = GetFrame(FrameKind::Data, n, i);
                QImage target = Uniform(QSize(60, 90), background);
                BlitSprite(target, 3, 2, mask, data);
                for (int y = 0; y < 90; ++y)
                    for (int x = 0; x < 60; ++x) {
                        const QPoint s(x - 3, y - 2);
                        const bool inside = QRect(QPoint(0, 0), kSprite).contains(s) &&
                                            (mask.pixel(s) & 0xffffff) == 0;
                        const QRgb want = inside ? data.pixel(s) : background;
                        if ((target.pixel(x, y) & 0xffffff) != (want & 0xffffff))
                            QFAIL(qPrintable(QStringLiteral("character %1 frame %2 at %3,%4")
                                                 .arg(n)
                                                 .arg(i)
                                                 .arg(x)
                                                 .arg(y)));
                    }
            }
    }

    void mirrorMovesColumnZeroToTheLastColumn()
    {
        QImage frame = Uniform(kSprite, 0xffffffff);
        for (int y = 0; y < kSprite.height(); ++y)
            frame.setPixel(0, y, 0xffff0000);
        const QImage mirrored = MirrorFrame(frame);
        QCOMPARE(mirrored.size(), kSprite);
        for (int y = 0; y < kSprite.height(); ++y)
            for (int x = 0; x < kSprite.width(); ++x)
                QCOMPARE(mirrored.pixel(x, y), x == 53 ? 0xffff0000 : 0xffffffff);
        const QImage real = GetFrame(FrameKind::Data, 9, 0);
        QCOMPARE(MirrorFrame(real), real.mirrored(true, false));
    }

    void drawCharactersPlacesBothCharacters_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("rightImage");
        QTest::addColumn<int>("leftImage");
        QTest::newRow("solo pose beside a standing companion") << 2 << 5 << 6 << 0;
        QTest::newRow("the same character twice") << 4 << 4 << 2 << 2;
        QTest::newRow("last frame of a four-frame character") << 0 << 7 << 1 << 3;
    }

    void drawCharactersPlacesBothCharacters()
    {
        QFETCH(int, right);
        QFETCH(int, left);
        QFETCH(int, rightImage);
        QFETCH(int, leftImage);
        const QRgb silver = 0xffc0c0c0;
        QImage back = Uniform(QSize(416, 96), silver).convertToFormat(QImage::Format_RGB888);
        DrawCharacters(back, QPoint(0, 6), QPoint(364, 6), right, left, rightImage, leftImage);
        QCOMPARE(back.format(), QImage::Format_RGB32);

        QImage rightPlace = Uniform(kSprite, silver);
        BlitSprite(rightPlace, 0, 0, MirrorFrame(GetFrame(FrameKind::Mask, right, rightImage)),
                   MirrorFrame(GetFrame(FrameKind::Data, right, rightImage)));
        QImage leftPlace = Uniform(kSprite, silver);
        BlitSprite(leftPlace, 0, 0, GetFrame(FrameKind::Mask, left, leftImage),
                   GetFrame(FrameKind::Data, left, leftImage));

        QCOMPARE(back.copy(0, 6, 54, 86), rightPlace);
        QCOMPARE(back.copy(364, 6, 52, 86), leftPlace.copy(0, 0, 52, 86));
        // Nothing else changes: the rows above and below the places and the space between them.
        QCOMPARE(back.copy(0, 0, 416, 6), Uniform(QSize(416, 6), silver));
        QCOMPARE(back.copy(0, 92, 416, 4), Uniform(QSize(416, 4), silver));
        QCOMPARE(back.copy(54, 6, 310, 86), Uniform(QSize(310, 86), silver));
    }

  private:
    QWidget *m_window = nullptr;
};

QTEST_MAIN(TestSprites)
#include "test_sprites.moc"
