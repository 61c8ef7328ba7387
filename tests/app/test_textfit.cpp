// Every text of the greeting and the settings window whole and apart in the font chosen for them.
// CTest runs this test once for each Japanese font, each time with a font configuration that
// holds that font alone (FONTCONFIG_FILE) and the family the windows must then choose in
// DODIVAZA_EXPECTED_FAMILY; the configuration is loaded as the program's start loads it. For each
// label showing a text: the font chosen is that family; the label is as high as the font's line
// and as wide as its text; its ink lies inside the label, inside the bubble or frame it stands in,
// and clear of every other label's ink.

#include "content/tables.h"
#include "controls/formsupport.h"
#include "core/history.h"
#include "core/settings.h"
#include "counter/frmcount.h"
#include "platform/linux/fontconfigstartup.h"
#include "settings/frmmain.h"
#include "support/fakeservices.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// The text a label shows: an accelerator's "&" is drawn as the underline of its letter.
QString Shown(const QLabel &label)
{
    QString text = label.text();
    if (label.buddy())
        text.remove(text.indexOf(QLatin1Char('&')), 1);
    return text;
}

// The pixels that a label's text covers to a quarter at least, where nothing clips it, in the
// coordinates of the label's ancestor in; the fainter edges that smoothing adds may touch.
struct Ink {
    QRect bounds;
    QSet<QPoint> pixels;
    bool meets(const Ink &other) const
    {
        if (!bounds.intersects(other.bounds))
            return false;
        for (const QPoint &p : pixels) {
            if (other.pixels.contains(p))
                return true;
        }
        return false;
    }
};

// Draws the label's text as the label does (with an accelerator's underline), unclipped.
Ink InkOf(const QLabel &label, const QWidget &in)
{
    const int margin = 40;
    const QRect box = label.contentsRect();
    QImage image(box.size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        const int mnemonic = label.buddy() ? Qt::TextShowMnemonic : 0;
        painter.drawText(QRect(QPoint(margin, margin), box.size()),
                         int(label.alignment()) | mnemonic, label.text());
    }
    const QPoint origin = box.topLeft() - QPoint(margin, margin) + label.mapTo(&in, QPoint(0, 0));
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) >= 64) {
                ink.bounds |= QRect(origin.x() + x, origin.y() + y, 1, 1);
                ink.pixels.insert(origin + QPoint(x, y));
            }
        }
    }
    return ink;
}

QString Describe(const QLabel &label)
{
    const QRect g = label.geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in %7 %8px")
        .arg(label.objectName(), label.text())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(QFontInfo(label.font()).family())
        .arg(label.font().pixelSize());
}

QString Describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The inside of the shape or frame named frames that the centre of ink lies in; the window's
// inside when none holds it.
QRect SurroundingOf(const QWidget &window, const QRect &ink, const QStringList &frames)
{
    for (const QString &name : frames) {
        const auto *frame = window.findChild<QWidget *>(name);
        if (!frame)
            qFatal("no frame %s", qPrintable(name));
        const QRect inside =
            QRect(frame->mapTo(&window, QPoint(0, 0)), frame->size()).adjusted(1, 1, -1, -1);
        if (inside.contains(ink.center()))
            return inside;
    }
    return window.rect();
}

// Checks every label of window that shows a text (see the top of the file). Returns the first
// fault, empty when there is none.
QString TextFaults(const QWidget &window, const QStringList &frames)
{
    const QString expected = QString::fromLocal8Bit(std::getenv("DODIVAZA_EXPECTED_FAMILY"));
    QList<const QLabel *> labels;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&window) && !label->text().isEmpty())
            labels << label;
    }
    if (labels.isEmpty())
        return QStringLiteral("no label shows a text");
    for (const QLabel *label : labels) {
        const QFontMetrics metrics(label->font());
        const QString text = Shown(*label);
        if (QFontInfo(label->font()).family() != expected)
            return QStringLiteral("%1: not in %2").arg(Describe(*label), expected);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (metrics.ascent() + metrics.descent() + (lines - 1) * metrics.lineSpacing() >
            label->contentsRect().height())
            return QStringLiteral("%1: lower than its line (ascent %2, descent %3)")
                .arg(Describe(*label))
                .arg(metrics.ascent())
                .arg(metrics.descent());
        const Ink ink = InkOf(*label, window);
        const QRect own(label->mapTo(&window, QPoint(0, 0)), label->size());
        if (lines == 1 && metrics.horizontalAdvance(text) > label->contentsRect().width())
            return QStringLiteral("%1: narrower than its text (%2 px)")
                .arg(Describe(*label))
                .arg(metrics.horizontalAdvance(text));
        if (!own.contains(ink.bounds))
            return QStringLiteral("%1: cuts its ink %2")
                .arg(Describe(*label), Describe(ink.bounds));
        const QRect inside = SurroundingOf(window, ink.bounds, frames);
        if (!inside.contains(ink.bounds))
            return QStringLiteral("%1: ink %2 leaves %3")
                .arg(Describe(*label), Describe(ink.bounds), Describe(inside));
        for (const QLabel *other : labels) {
            if (other != label && ink.meets(InkOf(*other, window)))
                return QStringLiteral("%1: ink %2 meets the ink of %3")
                    .arg(Describe(*label), Describe(ink.bounds), Describe(*other));
        }
    }
    return {};
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT

    // A fresh set of services and current folder for each window.
    struct Env : FakeServices {
        TempDir dir;
        QString oldCurrent = QDir::currentPath();
        Env() { QDir::setCurrent(QString::fromStdString(dir.path())); }
        ~Env() { QDir::setCurrent(oldCurrent); }
        MemoryRegistry::Key &key() { return registry.keys[kProgramKey]; }
        // The history of a previous launch: count, the latest launch ago seconds before now
        // (none when 0), the most launches on a day.
        void history(std::uint32_t count, std::int64_t ago, std::uint32_t dayMax = 1)
        {
            TLaunchRecord r = NewLaunchRecord(clock.now() - 40 * 86400);
            r.count = count;
            r.lastTime = ago ? std::int32_t(clock.now() - ago) : 0;
            r.dayMax = dayMax;
            std::ofstream(dir.file(kHistoryFileName), std::ios::binary) << EncodeLaunchRecord(r);
        }
    };

    // The greeting's texts for the pair at now; the fault found, empty when none.
    static QString Greeting(Env &env, int right, int left, std::int64_t now)
    {
        env.clock.set(now);
        env.key()["right"] = right;
        env.key()["left"] = left;
        TfrmCount window(
            {env.registry, env.clock, env.files, env.paths, env.messages, env.media, env.windows});
        if (!window.FormCreate())
            return QStringLiteral("the greeting did not start");
        return TextFaults(window, {QStringLiteral("shpRight"), QStringLiteral("shpLeft")});
    }

  private slots:
    void theExpectedFontIsChosen()
    {
        const QString expected = QString::fromLocal8Bit(std::getenv("DODIVAZA_EXPECTED_FAMILY"));
        QVERIFY2(!expected.isEmpty(), "DODIVAZA_EXPECTED_FAMILY is not set");
        QCOMPARE(QFontInfo(FormFont(16)).family(), expected);
    }

    void greetingsOfEveryCharacter()
    {
        // Each character at three times of day, the 99,999th launch, the longest elapsed time.
        for (int right = 0; right < kCharacterCount; ++right) {
            for (const int hour : {7, 13, 19}) {
                Env env;
                env.clock.set(env.clock.at(2026, 2, 24, hour, 20, 7 + right));
                env.history(99999, 23 * 3600 + 59 * 60 + 30);
                const QString fault =
                    Greeting(env, right, (right + 3) % kCharacterCount, env.clock.now());
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("character %1 at %2:20: %3")
                                                         .arg(right)
                                                         .arg(hour)
                                                         .arg(fault)));
            }
        }
    }

    void birthdayOfEveryCharacterByEveryName()
    {
        for (int b = 0; b < kCharacterCount; ++b) {
            for (int left = 0; left < kCharacterCount; ++left) {
                Env env;
                const TCharacterProfile &p = CharacterProfiles[b];
                env.clock.set(env.clock.at(2026, p.birthMonth, p.birthDay, 12, 0, 0));
                env.history(5, 3600);
                const int right = left == b ? (b + 1) % kCharacterCount : b;
                const QString fault = Greeting(env, right, left, env.clock.now());
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QStringLiteral("birthday of %1 named by %2: %3")
                                        .arg(b)
                                        .arg(left)
                                        .arg(fault)));
            }
        }
    }

    void welcomeAndLargeNumbers_data()
    {
        QTest::addColumn<quint32>("count");
        QTest::addColumn<qint64>("ago");
        QTest::newRow("first launch, welcome line") << 0u << qint64(0);
        QTest::newRow("1,000,000th launch, 9 days") << 1000000u << qint64(9 * 86400 + 3600);
        QTest::newRow("4,294,967,295th launch, 123 days") << 4294967295u << qint64(123 * 86400);
    }

    void welcomeAndLargeNumbers()
    {
        QFETCH(quint32, count);
        QFETCH(qint64, ago);
        Env env;
        env.clock.set(env.clock.at(2026, 2, 24, 12, 0, 0));
        env.history(count, ago);
        const QString fault = Greeting(env, 0, 4, env.clock.now());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void settingsWindow_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("with statistics") << true;
        QTest::newRow("before the first launch") << false;
    }

    void settingsWindow()
    {
        QFETCH(bool, history);
        // Every character's name in both places, with the statistics or the note in their place.
        for (int right = 0; right < kCharacterCount; ++right) {
            Env env;
            env.clock.set(env.clock.at(2026, 2, 24, 12, 0, 0));
            if (history)
                env.history(1234568, 3600, 12345);
            env.key()["right"] = right;
            env.key()["left"] = (right + 1) % kCharacterCount;
            env.key()["waveplay"] = 1;
            const TfrmMain::Services services{env.registry,     env.clock,     env.files,
                                              env.paths,        env.messages,  env.media,
                                              env.shellFolders, env.shortcuts, env.shellOpen,
                                              env.drives,       env.journal,   env.sounds};
            TSettings settings;
            TfrmMain window(services, settings);
            const QString fault = TextFaults(
                *window.centralWidget(),
                {QStringLiteral("bevChara"), QStringLiteral("bevValue"), QStringLiteral("bevDay")});
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("characters %1 and %2: %3")
                                                     .arg(right)
                                                     .arg((right + 1) % kCharacterCount)
                                                     .arg(fault)));
        }
    }
};

int main(int argc, char **argv)
{
    // The font configuration as the program's start loads it.
    LoadFontConfiguration([] {
        std::vector<std::string> families;
        for (const QString &family : FamiliesInUse())
            families.push_back(family.toStdString());
        return families;
    }());
    QApplication app(argc, argv);
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_textfit.moc"
