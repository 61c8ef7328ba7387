#pragma once
// The version box of the settings window: the program's title, version and copyright over the
// maker's logo. Created with the settings window as owner, centred over it and kept on the screen,
// shown modally, closed by OK, Esc or the close box. It has no other behaviour.

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmVer;
}

class TfrmVer : public QDialog {
    Q_OBJECT

  public:
    // owner: the settings window, shown on its screen; never null.
    explicit TfrmVer(QWidget *owner);
    ~TfrmVer() override;

    void btnOkClick();

  private:
    std::unique_ptr<Ui::TfrmVer> ui;
};
