// The GStreamer media player: what each kind of file reports, that close() silences a play, and
// that plays started one after another from each other's reports all end (the greeting plays its
// second voice that way; a player that can wait for itself for good keeps the window up).
#include "platform/linux/gstmediaplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// A mono 16-bit PCM WAVE file of silence, 8000 samples a second.
void WriteSilence(const std::string &path, int milliseconds)
{
    const std::uint32_t dataBytes = 8000u * 2u * static_cast<std::uint32_t>(milliseconds) / 1000u;
    std::ofstream out(path, std::ios::binary);
    auto le = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    out << "RIFF";
    le(36 + dataBytes, 4);
    out << "WAVEfmt ";
    le(16, 4);
    le(1, 2);     // PCM
    le(1, 2);     // mono
    le(8000, 4);  // samples a second
    le(16000, 4); // bytes a second
    le(2, 2);     // bytes a sample
    le(16, 2);    // bits a sample
    out << "data";
    le(dataBytes, 4);
    out << std::string(dataBytes, '\0');
}

std::unique_ptr<MediaPlayer> MakePlayer()
{
    return std::unique_ptr<MediaPlayer>(
        dodivaza_create_media_player("test_mediaplayer", "dodivaza"));
}

} // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(MakePlayer(), "GStreamer or its playbin element is missing");
    }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("content"); // "silence", "fifo", "folder", "missing" or bytes
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("successful");
        QTest::newRow("playable") << QByteArray("silence") << true << true;
        QTest::newRow("wave header, then noise")
            << QByteArray("RIFF\x24\0\0\0WAVEdata\xff\xff\xff\xff\x01\x02\x03\x04", 24) << true
            << false;
        QTest::newRow("not a sound")
            << QByteArray("plain text, no sound at all\n") << true << false;
        QTest::newRow("empty") << QByteArray() << true << false;
        QTest::newRow("named pipe") << QByteArray("fifo") << false << false;
        QTest::newRow("folder") << QByteArray("folder") << false << false;
        QTest::newRow("missing") << QByteArray("missing") << false << false;
    }

    void outcomes()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, starts);
        QFETCH(bool, successful);
        const std::string path = m_dir.filePath(QTest::currentDataTag()).toStdString();
        if (content == "silence")
            WriteSilence(path, 100);
        else if (content == "fifo")
            QCOMPARE(mkfifo(path.c_str(), 0600), 0);
        else if (content == "folder")
            QVERIFY(QDir().mkdir(QString::fromStdString(path)));
        else if (content != "missing")
            std::ofstream(path, std::ios::binary) << content.toStdString();

        auto player = MakePlayer();
        std::optional<MediaPlayer::Outcome> outcome;
        int reports = 0;
        const bool started = player->play(path, [&](MediaPlayer::Outcome o) {
            outcome = o;
            ++reports;
        });
        QCOMPARE(started, starts);
        QVERIFY2(!outcome, "reported from inside play()");
        if (!starts)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 30000);
        QCOMPARE(*outcome == MediaPlayer::Outcome::Successful, successful);
        QTest::qWait(200);
        QCOMPARE(reports, 1);
    }

    // A play closed before its end never reports, nor does one replaced by the next play.
    void closeSilences()
    {
        const std::string longer = m_dir.filePath(QStringLiteral("long.wav")).toStdString();
        const std::string shorter = m_dir.filePath(QStringLiteral("short.wav")).toStdString();
        WriteSilence(longer, 600);
        WriteSilence(shorter, 50);
        auto player = MakePlayer();
        int closedReports = 0;
        QVERIFY(player->play(longer, [&](MediaPlayer::Outcome) { ++closedReports; }));
        QTest::qWait(100);
        player->close();
        int replacedReports = 0;
        QVERIFY(player->play(longer, [&](MediaPlayer::Outcome) { ++replacedReports; }));
        std::optional<MediaPlayer::Outcome> last;
        QVERIFY(player->play(shorter, [&](MediaPlayer::Outcome o) { last = o; }));
        QTRY_VERIFY_WITH_TIMEOUT(last.has_value(), 30000);
        QCOMPARE(*last, MediaPlayer::Outcome::Successful);
        QTest::qWait(1000); // past the end the long file would have had
        QCOMPARE(closedReports, 0);
        QCOMPARE(replacedReports, 0);
    }

    // Each play starts from the report of the one before, on the same player, as the greeting's
    // second voice and the album's plays do. Every one must end.
    void playsInARowAllEnd()
    {
        const std::string path = m_dir.filePath(QStringLiteral("row.wav")).toStdString();
        WriteSilence(path, 10);
        auto player = MakePlayer();
        const int total = 400;
        int successful = 0;
        int failed = 0;
        std::function<void()> next = [&] {
            player->close();
            QVERIFY(player->play(path, [&](MediaPlayer::Outcome outcome) {
                ++(outcome == MediaPlayer::Outcome::Successful ? successful : failed);
                if (successful + failed < total)
                    QMetaObject::invokeMethod(this, next, Qt::QueuedConnection);
            }));
        };
        next();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(successful + failed == total, 240000);
        qInfo("%d plays in %lld ms", total, static_cast<long long>(clock.elapsed()));
        QCOMPARE(failed, 0);
    }

  private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "test_mediaplayer.moc"
