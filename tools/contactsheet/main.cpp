// dodivaza_contactsheet: renders every character frame (picture at twice its size, mask beside
// it, labelled with the poses that use it), every frame composed into the greeting window's
// background with the window's speech bubbles, and the other pictures of the program, into one
// PNG for review. It reads the pictures through the program's own image store and composition.
// The optional second file gets the same sheet magnified three times, pixel for pixel, to judge
// the pictures as a high-density screen shows them.
//
// Usage: dodivaza_contactsheet <output.png> [<output-3x.png>]

#include "content/spriteframes.h"
#include "content/tables.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"

#include <QApplication>
#include <QPainter>
#include <QTextStream>

namespace {

const QColor kSheet(236, 236, 240);
const QColor kInk(40, 40, 56);

// The pose positions of a character's frame row that point at frame i, as words.
QString PosesOf(int n, int i)
{
    static const char *const kNames[11] = {"standard", "alternate", "work 1", "work 2",
                                           "work 3",   "festival",  "summer", "solo 1",
                                           "solo 2",   "solo 3",    "solo 4"};
    QStringList used;
    for (int k = 0; k < 11; ++k)
        if (CharacterRows[n].frames[k] == i && (k == 0 || i != 0))
            used << QString::fromLatin1(kNames[k]);
    used.removeDuplicates();
    return used.join(QStringLiteral(", "));
}

QString NameOf(int n)
{
    const auto name = CharacterProfiles[n].fullName;
    return QStringLiteral("%1  %2").arg(n).arg(QString::fromUtf8(name.data(), int(name.size())));
}

// The greeting window: background, bubbles and tails as its shapes draw them, both characters.
QImage Greeting(int right, int rightImage, int left, int leftImage)
{
    QImage back = LoadPicture(QStringLiteral("counter_back"));
    DrawCharacters(back, QPoint(0, 6), QPoint(364, 6), right, left, rightImage, leftImage);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(52.5, 4.5, 304, 40), 8, 8);
    p.drawRoundedRect(QRectF(60.5, 52.5, 304, 40), 8, 8);
    for (const QRectF &r : {QRectF(360.5, 55.5, 12, 12), QRectF(368.5, 55.5, 8, 8),
                            QRectF(44.5, 30.5, 12, 12), QRectF(40.5, 34.5, 8, 8)})
        p.drawEllipse(r);
    return back;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        QTextStream(stderr) << "usage: dodivaza_contactsheet <output.png> [<output-3x.png>]\n";
        return 2;
    }
    QWidget owner;
    CreateDataForm(&owner);

    constexpr int kCellW = 108 + 4 + 54 + 14;
    constexpr int kRowH = 172 + 34;
    constexpr int kGreetCols = 4;
    int frames = 0;
    for (int n = 0; n < kCharacterCount; ++n)
        frames += kSpriteFrameCount[n];
    const int greetRows = (frames + kGreetCols - 1) / kGreetCols;
    const int width = std::max(kCharacterCount * kCellW, kGreetCols * 424) + 16;
    const int spritesH = kCharacterCount * kRowH + 30;
    const int greetH = greetRows * 104 + 30;
    const int othersH = 352 + 40;
    QImage sheet(width, spritesH + greetH + othersH, QImage::Format_RGB32);
    sheet.fill(kSheet);
    QPainter p(&sheet);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(kInk);

    int y = 8;
    p.drawText(8, y + 12, QStringLiteral("Frames: picture x2, mask beside it"));
    y += 22;
    for (int n = 0; n < kCharacterCount; ++n) {
        p.setPen(kInk);
        p.drawText(8, y + 12, NameOf(n));
        for (int i = 0; i < kSpriteFrameCount[n]; ++i) {
            const int x = 8 + i * kCellW;
            const QImage data = GetFrame(FrameKind::Data, n, i);
            p.drawImage(QRect(x, y + 16, 108, 172), data);
            p.drawImage(QPoint(x + 112, y + 16), GetFrame(FrameKind::Mask, n, i));
            p.drawText(x, y + 16 + 172 + 13, QStringLiteral("%1: %2").arg(i).arg(PosesOf(n, i)));
        }
        y += kRowH;
    }

    p.drawText(8, y + 12, QStringLiteral("Every frame in the greeting window (right: mirrored)"));
    y += 22;
    int k = 0;
    for (int n = 0; n < kCharacterCount; ++n)
        for (int i = 0; i < kSpriteFrameCount[n]; ++i, ++k) {
            const int companion = (n + 3) % kCharacterCount;
            const QImage greeting =
                k % 2 == 0 ? Greeting(n, i, companion, 0) : Greeting(companion, 1, n, i);
            p.drawImage(QPoint(8 + (k % kGreetCols) * 424, y + (k / kGreetCols) * 104), greeting);
        }
    y += greetRows * 104 + 8;

    p.drawText(8, y + 12, QStringLiteral("Backgrounds, icons, logo and button glyphs"));
    y += 22;
    p.drawImage(QPoint(8, y), LoadPicture(QStringLiteral("settings_back")));
    p.drawImage(QPoint(300, y), LoadPicture(QStringLiteral("profile_back")));
    p.drawImage(QPoint(300, y + 204), LoadPicture(QStringLiteral("wave_back")));
    p.drawImage(QPoint(312, y + 216), LoadPicture(QStringLiteral("wave_icon")));
    p.fillRect(QRect(300, y + 312, 226, 57), Qt::black);
    p.drawImage(QPoint(304, y + 320), LoadPicture(QStringLiteral("logo_vanto")));
    int x = 540;
    for (const char *name : {"glyph_ok", "glyph_cancel", "glyph_close"}) {
        const QImage glyph = LoadPicture(QLatin1String(name));
        p.drawImage(QRect(x, y + 312, glyph.width() * 3, glyph.height() * 3), glyph);
        x += glyph.width() * 3 + 12;
    }
    x = 700;
    for (int size : {256, 128, 64, 48, 32}) {
        p.drawImage(QPoint(x, y), LoadPicture(QStringLiteral("icon_%1").arg(size)));
        x += size + 8;
    }
    p.end();
    FreeDataForm();
    bool ok = true;
    for (int k = 1; k < argc; ++k) {
        const QImage out =
            k == 1 ? sheet
                   : sheet.scaled(sheet.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!out.save(QString::fromLocal8Bit(argv[k]), "PNG")) {
            QTextStream(stderr) << "cannot write " << argv[k] << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
