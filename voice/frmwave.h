#pragma once
// The voice copy dialog: asks for the game CD-ROM and, on OK, installs the missing voice files
// of every character selected for files (voice/logic/wavecopy.h), blocking with the hourglass
// cursor while the two message lines show the progress.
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
struct TSettings;

namespace Ui {
class TfrmWave;
}

class TfrmWave : public QDialog {
    Q_OBJECT

  public:
    // The result of a cancelled dialog.
    static constexpr int kCancelled = 2;

    // owner: the settings window. The volumes offered come from drives; files and messages do the
    // copy and report its failures. Everything must outlive the dialog.
    TfrmWave(QWidget *owner, FileSystem &files, MessageBoxes &messages, const Drives &drives,
             const TSettings &settings);
    ~TfrmWave() override;

    void FormCreate();
    void btnOkClick();
    // Shows the source being copied, repainted at once (the run does not return to the event loop).
    void showSource(const std::string &source);
    void reject() override;

  protected:
    // FormHide: the message lines get their waiting texts back.
    void hideEvent(QHideEvent *event) override;

  private:
    std::unique_ptr<Ui::TfrmWave> ui;
    FileSystem &m_files;
    MessageBoxes &m_messages;
    const Drives &m_drives;
    const TSettings &m_settings;
};
