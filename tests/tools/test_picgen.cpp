// The picture generator: the shipped frames are its drawings, and what makes each character
// recognisable (hair, hair ornaments, headwear, the sparkles of a pose) stays clear of the
// greeting window's bubble tails, wherever she stands.

#include "cast.h"
#include "content/spriteframes.h"
#include "content/tables.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"

#include <QRegion>
#include <QtTest>

namespace {

// The tails' circles in window coordinates, as the greeting window's form places them: the
// speaker's two circles over the left-hand place (the speaker drawn mirrored at 0,6), the
// information bubble's two over the right-hand place (the companion as stored at 364,6).
const QRegion kSpeakerTail =
    QRegion(44, 30, 13, 13, QRegion::Ellipse) + QRegion(40, 34, 9, 9, QRegion::Ellipse);
const QRegion kCompanionTail =
    QRegion(360, 55, 13, 13, QRegion::Ellipse) + QRegion(368, 55, 9, 9, QRegion::Ellipse);

// The pixels of hair a tail's circle may cover where it brushes the outline of long hair.
constexpr int kHairRim = 8;

QPoint InWindow(int x, int y, bool speaker)
{
    return speaker ? QPoint(kFrameWidth - 1 - x, 6 + y) : QPoint(364 + x, 6 + y);
}

const char *NameOf(Part part)
{
    switch (part) {
    case Part::Hair:
        return "hair";
    case Part::Ornament:
        return "hair ornament";
    case Part::Headwear:
        return "headwear";
    case Part::Sparkle:
        return "sparkle";
    case Part::Figure:
    case Part::Prop:
        break;
    }
    return "figure";
}

} // namespace

class TestPicgen : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        m_owner = new QWidget;
        CreateDataForm(m_owner);
        m_cast = CastFrames();
    }
    void cleanupTestCase()
    {
        FreeDataForm();
        delete m_owner;
    }

    // The frames the program shows are the ones the generator draws now (after a change to it,
    // the pictures were drawn again): the same figure, the same colours, near white for white.
    void shippedFramesAreTheGeneratorsDrawings()
    {
        QCOMPARE(int(m_cast.size()), kCharacterCount);
        for (int n = 0; n < kCharacterCount; ++n) {
            QCOMPARE(int(m_cast[n].size()), kSpriteFrameCount[n]);
            for (int i = 0; i < kSpriteFrameCount[n]; ++i) {
                const QImage drawn = DrawFrame(m_cast[n][i]).image();
                const QImage data = GetFrame(FrameKind::Data, n, i);
                const QImage mask = GetFrame(FrameKind::Mask, n, i);
                for (int y = 0; y < kFrameHeight; ++y)
                    for (int x = 0; x < kFrameWidth; ++x) {
                        const QRgb p = drawn.pixel(x, y);
                        const bool inside = qAlpha(p) != 0;
                        QRgb want = inside ? p & 0xffffff : 0xffffff;
                        if (inside && want == 0xffffff)
                            want = qRgb(250, 250, 250) & 0xffffff;
                        const QRgb wantMask = inside ? 0 : 0xffffff;
                        if ((data.pixel(x, y) & 0xffffff) != want ||
                            (mask.pixel(x, y) & 0xffffff) != wantMask)
                            QFAIL(qPrintable(QStringLiteral("character %1 frame %2 at %3,%4: "
                                                            "draw the pictures again")
                                                 .arg(n)
                                                 .arg(i)
                                                 .arg(x)
                                                 .arg(y)));
                    }
            }
        }
    }

    // No pixel of a hair ornament, headwear or sparkle lies under a tail's circle, with the
    // character as the speaker or as the companion, in any frame; of her hair a circle may touch
    // no more than the rim of a long hairdo (8 pixels), never a lock that stands out from it, as
    // twin tails or curls do.
    void definingPartsStandClearOfTheBubbleTails()
    {
        QStringList covered;
        for (int n = 0; n < int(m_cast.size()); ++n)
            for (int i = 0; i < int(m_cast[n].size()); ++i) {
                const Canvas canvas = DrawFrame(m_cast[n][i]);
                for (Part part : {Part::Hair, Part::Ornament, Part::Headwear, Part::Sparkle}) {
                    const Region region = canvas.partRegion(part);
                    for (bool speaker : {true, false}) {
                        const QRegion &tail = speaker ? kSpeakerTail : kCompanionTail;
                        int count = 0;
                        for (int y = 0; y < kFrameHeight; ++y)
                            for (int x = 0; x < kFrameWidth; ++x)
                                if (region.contains(x, y) && tail.contains(InWindow(x, y, speaker)))
                                    ++count;
                        if (count > (part == Part::Hair ? kHairRim : 0))
                            covered << QStringLiteral("character %1 frame %2 as %3: %4 pixels of "
                                                      "%5")
                                           .arg(n)
                                           .arg(i)
                                           .arg(speaker ? "speaker" : "companion")
                                           .arg(count)
                                           .arg(QLatin1String(NameOf(part)));
                    }
                }
            }
        for (const QString &line : covered)
            qWarning("%s", qPrintable(line));
        QVERIFY2(
            covered.isEmpty(),
            qPrintable(QStringLiteral("%1 frames and places, listed above").arg(covered.size())));
    }

  private:
    QWidget *m_owner = nullptr;
    std::vector<std::vector<Frame>> m_cast;
};

QTEST_MAIN(TestPicgen)
#include "test_picgen.moc"
