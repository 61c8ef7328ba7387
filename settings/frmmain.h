#pragma once
// The settings window, the main window of settings mode.
//
// Load (FormCreate): the common start, then LoadSettingsWindow (settings/logic/loadlogic.h) and
// the controls filled from what it returns: the Startup menu item, the chooser, the values, the
// launch statistics.
// While open: the character chooser (two picture buttons stepping through the characters,
// blinking every 400 ms), the option boxes with their clickable labels and Alt shortcuts, the
// one-digit boxes, the menu commands and dialogs. OK stores the settings and closes the window;
// Cancel closes it. Closing the window ends the program.
//
// In: the services (TfrmMain::Services) and the process's settings record. Out: the record, the
// program's key, the sound-scheme entries, the Startup entry, the voice files.

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Clock;
class DesktopSounds;
class Drives;
class FileSystem;
class LaunchJournal;
class MediaPlayerFactory;
class MessageBoxes;
class ProgramPaths;
class QCheckBox;
class QLabel;
struct SettingsWindowLoad;
class QTimer;
class Registry;
class ShellFolders;
class ShellOpener;
class Shortcuts;
class TUpDown;
struct TSettings;

namespace Ui {
class TfrmMain;
}

class TfrmMain : public QMainWindow {
    Q_OBJECT

  public:
    // The services the window and the dialogs it opens work with; each must outlive the window.
    struct Services {
        Registry &registry;
        const Clock &clock;
        FileSystem &files;
        const ProgramPaths &paths;
        MessageBoxes &messages;
        MediaPlayerFactory &media; // the greeting album's voices
        const ShellFolders &shellFolders;
        Shortcuts &shortcuts;
        ShellOpener &shellOpen;
        const Drives &drives;   // the voice copy's volumes
        LaunchJournal &journal; // the history view and the greeting album
        DesktopSounds &sounds;  // the desktops' login and logout sounds, captured and replaced
    };

    // Builds the window and runs FormCreate. An error of the load is shown in the standard error
    // box; the window then keeps what was done up to that point.
    TfrmMain(const Services &services, TSettings &settings, QWidget *parent = nullptr);
    // FormDestroy: frees the image store.
    ~TfrmMain() override;

    // The registration's path in the Startup folder; empty when no Startup folder was found.
    const std::string &startupLinkPath() const { return m_startupLinkPath; }

    // Character chooser: both glyphs from right, left and chooserFrame, hints and name labels.
    void RefreshChooser();
    void bbtRightClick();
    void bbtLeftClick();
    void timTimerTimer();

    // Statistics panel, filled once at the end of the load: emptied, then the texts shown (the note
    // without a history file); it stays empty when the statistics could not be read.
    void ShowStatistics(const SettingsWindowLoad &load);

    // Option rows: a click on a label focuses its box and inverts its tick.
    void lblWaveClick();
    void lblExitClick();
    void lblRandClick();
    // At every change of the voice box's tick: the sound-replacement box, its label and the voice
    // selection button follow it; the sound-replacement box is cleared while it is not ticked.
    void cbxWaveClick();
    // Alt+R, Alt+S (while the sound-replacement box is enabled) and Alt+W act as clicks on the
    // option labels. key is a Qt key code. True when the key named an option.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // An arrow of upDown is about to change its position: the focus goes to its edit.
    void updTimerChanging(TUpDown *upDown);

    void bbtWaveClick();
    void mnuGirlClick();
    // The launch journal's views: the year calendar and the greeting album.
    void mnuHistoryClick();
    void mnuAlbumClick();
    void mnuStartUpClick();
    void mnuUnWaveClick();
    // The user guide ("README.TXT" where shipped files are found); a message box says when it is
    // missing.
    void mnuReadmeClick();
    // The program's page in the software centre; the item is disabled where there is none.
    void mnuWWWClick();
    void mmnAboutClick();

    // OK: the save; the window closes when it completes.
    void bbtOkClick();
    // Cancel: closes without saving.
    void bbtCancelClick();

  protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // An option row: the label whose clicks toggle the box, and the setting the box shows
    // (ticked at load when nonzero; stored by OK as 1 when ticked, 0 when not).
    struct OptionRow {
        QLabel *label;
        QCheckBox *box;
        std::int32_t TSettings::*field;
    };

    // The form's fonts and the labels sized and placed for the fonts at hand.
    void sizeToFonts();
    // The controls' contents and ranges, before the load fills in the values.
    void prepareControls();
    // Every control's signal to its handler, each handler under the error guard
    // (controls/errorguard.h): an error is shown in the standard error box and the window stays.
    void connectHandlers();
    template <typename Sender, typename Signal>
    void connectHandler(const Sender *sender, Signal signal, void (TfrmMain::*handler)());
    // The voice, sound-replacement and random rows, in load order.
    std::array<OptionRow, 3> optionRows() const;
    void FormCreate();
    void FormDestroy();
    // The box of an option label; null for anything else.
    QCheckBox *optionBoxOf(QObject *label) const;
    void labelClick(QCheckBox *box);
    std::string caption() const;

    Services m_services;
    TSettings &m_settings;
    std::unique_ptr<Ui::TfrmMain> ui;
    QTimer *timTimer = nullptr;
    std::string m_startupLinkPath;
    int chooserFrame = 0; // 0 or 1: the frame both chooser buttons show
    // The option label under the mouse's last plain press (a click completes on its release).
    QObject *m_pressedLabel = nullptr;
};
