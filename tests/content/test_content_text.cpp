// The shipped texts as the windows show them: every greeting line fits its label in the counter
// window at the window's font, with the default names and with long ones, and the code page 932
// converter of the logic agrees with Qt's Shift_JIS converter on every shipped text.

#include "content/cp932.h"
#include "content/tables.h"
#include "counter/logic/selectmessage.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTest>

#include <vector>

namespace {

// A string_view carries no promise of a terminating zero, so the length is passed explicitly; the
// cast is there because Qt counts in the signed qsizetype.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The counter window's font: 16 pixels, bold, the first of these families that is installed.
QFont WindowFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("ＭＳ Ｐゴシック"),
                      QStringLiteral("Noto Sans CJK JP")});
    // A size in pixels keeps the measured widths independent of the screen's resolution, which a
    // point size would not.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Collects views, not copies: they point into the tables. Empty second lines are collected too,
// and they must convert to empty text.
std::vector<std::string_view> ShippedTexts()
{
    std::vector<std::string_view> texts;
    for (int c = 0; c < kCharacterCount; ++c) {
        // The bound is <= so that the end entry, which stands at index count, is collected as
        // well.
        for (std::size_t i = 0; i <= MessageTables[c].count; ++i) {
            texts.push_back(MessageTables[c][i].line1);
            texts.push_back(MessageTables[c][i].line2);
        }
        const TCharacterProfile &p = CharacterProfiles[c];
        for (std::string_view text :
             {p.fullName, p.hintName, p.bloodType, p.measurements, p.personality}) {
            texts.push_back(text);
        }
        for (std::string_view name : CallNames[c]) {
            texts.push_back(name);
        }
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots. initTestCase goes first, and if it fails the others are not run,
// so no width is measured in the wrong font.
class TestContentText : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // QFontInfo reports the family the system really resolved, while QFont would just repeat
        // the requested one. A silent fallback font has other widths and would make the fit tests
        // meaningless.
        const QString family = QFontInfo(WindowFont(16)).family();
        QVERIFY2(QStringList({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                              QStringLiteral("Noto Sans CJK JP")})
                     .contains(family),
                 qPrintable(QStringLiteral("the window font falls back to ") + family));
    }

    void greetingLinesFitTheirLabels_data()
    {
        // Each row runs greetingLinesFitTheirLabels once; the column names must match the QFETCH
        // names there. The wide letters W and M press the limit harder than typical names.
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        QTest::newRow("default names") << QStringLiteral("山田") << QStringLiteral("太郎");
        QTest::newRow("six kanji each")
            << QStringLiteral("東西南北春夏") << QStringLiteral("秋冬山川海空");
        QTest::newRow("six full-width letters each")
            << QStringLiteral("ＷＷＷＷＷＷ") << QStringLiteral("ＭＭＭＭＭＭ");
        QTest::newRow("six half-width letters each")
            << QStringLiteral("WWWWWW") << QStringLiteral("MMMMMM");
    }

    void greetingLinesFitTheirLabels()
    {
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        const std::string surname = name1.toStdString();
        const std::string givenName = name2.toStdString();
        const QFontMetrics metrics(WindowFont(16));
        // Lines that are too wide are gathered and reported together, so one run shows every text
        // that needs shortening.
        QStringList tooWide;
        for (int c = 0; c < kCharacterCount; ++c) {
            for (std::size_t i = 0; i <= MessageTables[c].count; ++i) {
                const TMessageEntry &e = MessageTables[c][i];
                const struct {
                    std::string_view text;
                    int labelWidth;
                } lines[] = {{e.line1, 293}, {e.line2, 290}};
                for (const auto &line : lines) {
                    const QString shown = FromUtf8(ExpandNames(line.text, surname, givenName));
                    const int width = metrics.horizontalAdvance(shown);
                    if (width > line.labelWidth) {
                        // The shown text is inserted last, so a percent sign inside it is not
                        // taken for a place marker.
                        tooWide << QStringLiteral("%1 px: %2").arg(width).arg(shown);
                    }
                }
            }
        }
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
    }

    // The profile viewer writes its values at x 160 inside a frame that ends at x 285, in the
    // dialog's 12-pixel bold font.
    void profileValuesFitTheViewerFrame()
    {
        const QFontMetrics metrics(WindowFont(12));
        QStringList tooWide;
        for (const TCharacterProfile &p : CharacterProfiles) {
            for (std::string_view text : {p.fullName, p.bloodType, p.measurements, p.personality}) {
                // The limit is the frame's end minus the text's start: 285 - 160 = 125 pixels.
                if (metrics.horizontalAdvance(FromUtf8(text)) > 125) {
                    tooWide << FromUtf8(text);
                }
            }
        }
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
    }

    void shippedTextsAgreeWithQtShiftJis()
    {
        QStringEncoder encoder("Shift_JIS");
        // An encoder built by name is invalid when Qt has no converter for that name; the test
        // then fails here instead of blaming the texts.
        QVERIFY(encoder.isValid());
        QStringList disagreements;
        for (std::string_view text : ShippedTexts()) {
            const QString unicode = FromUtf8(text);
            // Assigning to a QByteArray makes the encoding happen now. The error flag on the next
            // line would otherwise be read before any work was done.
            const QByteArray qtBytes = encoder.encode(unicode);
            const bool qtFailed = encoder.hasError();
            // The encoder is reused, so its error state is cleared; one bad text would otherwise
            // mark the following ones as failed.
            encoder.resetState();
            const std::optional<std::string> ours = EncodeCp932(text);
            QStringDecoder decoder("Shift_JIS");
            const QString back =
                ours ? decoder.decode(QByteArray::fromStdString(*ours)) : QString();
            // The order matters: *ours is read only after !ours has been ruled out. The round trip
            // through Qt's decoder must also give back the very same text.
            if (qtFailed || !ours || qtBytes.toStdString() != *ours || back != unicode ||
                decoder.hasError()) {
                disagreements << unicode;
            }
        }
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QLatin1Char('\n'))));
    }
};

// The generated main() creates the application object that fonts need. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestContentText)
#include "test_content_text.moc"
