#pragma once
// The voice copy dialog: asks for the game CD-ROM and, on OK, installs the missing voice files
// of every character selected for files (voice/logic/wavecopy.h) with the hourglass cursor,
// while the two message lines show the progress.
//
// The copy runs on a thread of its own, so that the dialog keeps drawing itself and answering
// the desktop (a disc seeks for each file); the Retry/Cancel box of a failed copy is shown by the
// dialog's thread. While it runs, the Cancel button, Esc and the close box end it after the file
// in hand: the files copied until then stay, each whole, and the dialog closes as cancelled.
//
// Created by the settings window's save with the window as owner, centred on the screen, run
// with exec() and destroyed. exec() returns QDialog::Accepted (1) when every needed file is
// present or copied, and 2 when the user cancelled: a failed copy's Retry/Cancel box, the Cancel
// button, Esc or the close box (before OK nothing is created). Changes no setting.

#include <QDialog>
#include <memory>

class Drives;
class FileSystem;
class MessageBoxes;
class ProgramPaths;
struct TSettings;

namespace Ui {
class TfrmWave;
}

class TfrmWave : public QDialog {
    Q_OBJECT

  public:
    // The result of a cancelled dialog.
    static constexpr int kCancelled = 2;

    // owner: the settings window. The volumes offered come from drives, the one of the program
    // folder (paths) preselected when no CD-ROM is there; files and messages do the copy and
    // report its failures. Everything must outlive the dialog. files is used from the copy's
    // thread while the copy runs; messages only from the dialog's thread.
    TfrmWave(QWidget *owner, FileSystem &files, MessageBoxes &messages, const Drives &drives,
             const ProgramPaths &paths, const TSettings &settings);
    ~TfrmWave() override;

    void FormCreate();
    // Starts the copy; nothing while one runs.
    void btnOkClick();
    // Shows the source being copied.
    void showSource(const std::string &source);
    // Closes the dialog as cancelled; while a copy runs, once it has ended after the file in hand.
    void reject() override;

  protected:
    // FormHide: the message lines get their waiting texts back.
    void hideEvent(QHideEvent *event) override;

  private:
    class CopyRun;
    // The copy's end, on the dialog's thread: complete when every needed file is present or
    // copied; error: the text of an unexpected error, or empty.
    void copyEnded(bool complete, const std::string &error);

    std::unique_ptr<Ui::TfrmWave> ui;
    std::unique_ptr<CopyRun> m_run; // while a copy runs
    FileSystem &m_files;
    MessageBoxes &m_messages;
    const Drives &m_drives;
    const ProgramPaths &m_paths;
    const TSettings &m_settings;
};
