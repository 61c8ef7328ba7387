#pragma once
// The greeting album of the settings window (機能 → あいさつアルバム): for each character the
// greetings she has said at a desktop start, in her table's order, with the date each was first
// heard, and her birthday notice; greetings not heard yet show as 「？？？」 with a hint of when
// they can be heard. The completion of each character and of the whole album stands at the top.
// Choosing a heard greeting draws it as the greeting window did and plays its voices when their
// files are installed. A journal that cannot be read now is said to be so at the top, and read
// again at the next opening.

#include "journal/logic/album.h"

#include <QDialog>

#include <memory>
#include <string>

class FileSystem;
class LaunchJournal;
class MediaPlayer;
class MediaPlayerFactory;
class QTimer;
struct TSettings;

namespace Ui {
class TfrmAlbum;
}

class TfrmAlbum : public QDialog {
    Q_OBJECT

  public:
    // Reads the journal once. settings gives the names and the voice folder; media may be null
    // (no voices then). Everything must outlive the dialog.
    TfrmAlbum(QWidget *owner, LaunchJournal &journal, const TSettings &settings,
              const FileSystem &files, MediaPlayerFactory *media);
    ~TfrmAlbum() override;

    const Album &album() const { return m_album; }
    // False when the journal could not be read.
    bool readable() const { return m_readable; }
    void SelectCharacter(int character);
    // Shows item row of the chosen character's page and, when it is heard, plays its voices.
    void SelectItem(int row);
    // Plays the shown greeting's voices again.
    void btnPlayClick();

  private:
    void FillCharacters();
    void StopVoices();
    void PlayNext();

    std::unique_ptr<Ui::TfrmAlbum> ui;
    LaunchJournal &m_journal;
    const TSettings &m_settings;
    const FileSystem &m_files;
    MediaPlayerFactory *m_media;
    std::unique_ptr<MediaPlayer> m_player;
    QTimer *m_pause;
    Album m_album;
    bool m_readable = true;
    int m_character = 0;
    std::vector<std::string> m_voices; // the shown greeting's installed voice files, in order
    std::size_t m_next = 0;            // the next of them to play
};
