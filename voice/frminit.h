#pragma once
// The voice selection dialog: one box per character, ticked when her voices are used. It edits
// only the in-memory mask settings.usewave; the settings window stores it with its own OK.
//
// Created with the settings window as owner, centred over it and kept on the screen, shown
// modally, destroyed by the caller. A box starts ticked only for a position holding "1"; OK
// writes exactly kCharacterCount positions ("1" ticked, "0" not) and closes; Cancel, Esc and the
// close box leave the mask as it was.

#include <QDialog>
#include <memory>

struct TSettings;

namespace Ui {
class TfrmInit;
}

class TfrmInit : public QDialog {
    Q_OBJECT

  public:
    // owner: the settings window, never null. settings must outlive the dialog.
    TfrmInit(QWidget *owner, TSettings &settings);
    ~TfrmInit() override;

    void FormCreate();
    void btnOkClick();
    void btnCancelClick();

  private:
    std::unique_ptr<Ui::TfrmInit> ui;
    TSettings &m_settings;
};
