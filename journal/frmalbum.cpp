/*
 * Shows the album built from one reading of the journal and plays the voices of heard greetings.
 * Choosing a character refills the greeting list, and the row chosen there leads to SelectItem,
 * which sets the labels, the preview and m_voices. Voices run as a chain: PlayNext starts one, its
 * completion starts the m_pause timer, and the timer calls PlayNext again until m_next reaches the
 * end of m_voices. StopVoices breaks that chain and comes before m_voices or m_next is changed for
 * another greeting.
 */
#include "journal/frmalbum.h"

#include "content/tables.h"
#include "controls/formsupport.h"
#include "controls/qtext.h"
#include "core/settings.h"
#include "counter/logic/counterlogic.h"
#include "counter/logic/selectmessage.h"
#include "journal/journalwidgets.h"
#include "platform/filesystem.h"
#include "platform/launchjournal.h"
#include "platform/mediaplayer.h"

#include "ui_frmalbum.h"

#include <QTimer>

namespace {

QString ShortDate(const CivilDate &d)
{
    return QStringLiteral("%1/%2/%3")
        .arg(d.year)
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
}

QString Completion(int heard, int total)
{
    return QStringLiteral("%1 / %2").arg(heard).arg(total);
}

} // namespace

TfrmAlbum::TfrmAlbum(QWidget *owner, LaunchJournal &journal, const TSettings &settings,
                     const FileSystem &files, MediaPlayerFactory *media)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmAlbum>()), m_journal(journal),
      m_settings(settings), m_files(files), m_media(media), m_pause(new QTimer(this))
{
    // A failed read and an empty journal both build an album from no records; m_readable keeps
    // them apart for the label at the top.
    const std::optional<std::vector<JournalFirstHeard>> heard = journal.firstHeard();
    m_readable = heard.has_value();
    m_album = BuildAlbum(heard.value_or(std::vector<JournalFirstHeard>()));
    setFont(FormFont(12));
    ui->setupUi(this);
    setStyleSheet(QString::fromUtf8(JournalLook::kStyleSheet));
    setFixedSize(size());
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, &TfrmAlbum::PlayNext);
    // Both list signals are connected before the first row is set below: that row runs
    // SelectCharacter and, through it, SelectItem, so a heard first greeting is already shown and
    // voiced while the dialog is being constructed.
    connect(ui->lstChara, &QListWidget::currentRowChanged, this, &TfrmAlbum::SelectCharacter);
    connect(ui->lstGreeting, &QListWidget::currentRowChanged, this, &TfrmAlbum::SelectItem);
    connect(ui->btnPlay, &QPushButton::clicked, this, &TfrmAlbum::btnPlayClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    ui->lblTotal->setText(
        m_readable
            ? QStringLiteral("聞いたあいさつ　%1").arg(Completion(m_album.heard, m_album.total))
            : QStringLiteral("起動の記録を読み込めませんでした"));
    FillCharacters();
    ui->lstChara->setCurrentRow(0);
    ui->lstChara->setFocus(Qt::OtherFocusReason);
    if (owner)
        PlaceDialogOverOwner(*this, *owner);
}

TfrmAlbum::~TfrmAlbum()
{
    // The playback callback captures this, so the player is closed while the members it uses still
    // exist.
    StopVoices();
}

void TfrmAlbum::FillCharacters()
{
    // SelectCharacter takes the row number as index into both m_album.pages and MessageTables, so
    // the rows have to follow character order.
    for (const AlbumPage &page : m_album.pages)
        ui->lstChara->addItem(QStringLiteral("%1　%2")
                                  .arg(ToQString(CharacterProfiles[page.character].fullName))
                                  .arg(Completion(page.heard, int(page.items.size()))));
}

void TfrmAlbum::SelectCharacter(int character)
{
    if (character < 0 || character >= kCharacterCount)
        return;
    // Set before the list is cleared, because the list signals reach SelectItem, which looks up
    // its page through m_character.
    m_character = character;
    ui->lstGreeting->clear();
    const MessageTable &table = MessageTables[character];
    for (const AlbumItem &item : m_album.pages[std::size_t(character)].items) {
        QString text;
        if (!item.heard) {
            text = QStringLiteral("？？？　（%1）").arg(QString::fromStdString(item.hint));
        } else if (item.entry == kFirstHeardBirthday) {
            text = QStringLiteral("%1　誕生日のお祝い").arg(ShortDate(item.firstHeard));
        } else {
            const TMessageEntry &m = table[std::size_t(item.entry)];
            QString line =
                QString::fromStdString(ExpandNames(m.line1, m_settings.name1, m_settings.name2));
            if (!m.line2.empty())
                line += QStringLiteral("　") + QString::fromStdString(ExpandNames(
                                                   m.line2, m_settings.name1, m_settings.name2));
            // The two-argument arg fills both places in one pass; chained calls would take a "%2"
            // within the first text for a placeholder.
            text = QStringLiteral("%1　%2").arg(ShortDate(item.firstHeard), line);
        }
        ui->lstGreeting->addItem(text);
    }
    ui->lstGreeting->setCurrentRow(0);
}

void TfrmAlbum::SelectItem(int row)
{
    // Stopping comes before the range check, so a row of -1 from a list without a current row also
    // silences the previous greeting.
    StopVoices();
    const std::vector<AlbumItem> &items = m_album.pages[std::size_t(m_character)].items;
    if (row < 0 || row >= int(items.size()))
        return;
    const AlbumItem &item = items[std::size_t(row)];
    ui->prvGreeting->setVisible(item.heard);
    m_voices.clear();
    if (!item.heard) {
        ui->lblHeard->setText(QStringLiteral("まだ聞いていません。ヒント：%1")
                                  .arg(QString::fromStdString(item.hint)));
        ui->btnPlay->setEnabled(false);
        return;
    }
    const CivilDate &d = item.firstHeard;
    const QString heard =
        QStringLiteral("初めて聞いた日：%1年%2月%3日").arg(d.year).arg(d.month).arg(d.day);
    ui->lblHeard->setText(QStringLiteral("聞けるとき：%1").arg(QString::fromStdString(item.hint)));
    ui->prvGreeting->showReplay(
        ReplayTexts(ReplayedLaunch(item, m_journal), m_settings.name1, m_settings.name2), heard);
    if (item.entry != kFirstHeardBirthday) {
        const TMessageEntry &m = MessageTables[m_character][std::size_t(item.entry)];
        // A voice without a playable path is skipped, so m_voices gets zero to two paths in
        // speaking order. A birthday notice adds none, which leaves the play button disabled.
        for (std::string_view entry : {m.voice1, m.voice2}) {
            if (const std::optional<std::string> path =
                    VoiceToPlay(m_settings, m_character, entry, m_files))
                m_voices.push_back(*path);
        }
    }
    ui->btnPlay->setEnabled(m_media && !m_voices.empty());
    btnPlayClick();
}

void TfrmAlbum::btnPlayClick()
{
    if (!m_media || m_voices.empty())
        return;
    // Cancels a running voice or a pending pause, so that a second click restarts from the first
    // voice instead of running two chains.
    StopVoices();
    if (!m_player)
        m_player = m_media->create();
    m_next = 0;
    PlayNext();
}

void TfrmAlbum::PlayNext()
{
    if (!m_player || m_next >= m_voices.size())
        return;
    // m_next moves on before playback starts, so the callback compares the voice still to come.
    // With two voices it sees 1 < 2 after the first and starts the pause; after the second, 2 < 2
    // fails and the chain ends. An unsuccessful outcome ends it too.
    const std::string path = m_voices[m_next++];
    m_player->play(path, [this](MediaPlayer::Outcome outcome) {
        if (outcome == MediaPlayer::Outcome::Successful && m_next < m_voices.size())
            m_pause->start(kVoicePauseMs);
    });
}

void TfrmAlbum::StopVoices()
{
    // The timer is stopped as well as the player; otherwise a greeting halted between its two
    // voices would still speak the second.
    m_pause->stop();
    if (m_player)
        m_player->close();
}
