#include "settings/frmver.h"

#include "controls/formsupport.h"
#include "sprites/imagestore.h"

#include "ui_frmver.h"

TfrmVer::TfrmVer(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmVer>())
{
    // Before the form is built: labels with a style sheet keep the font they were created with.
    setFont(FormFont(12));
    ui->setupUi(this);
    ui->imgVanto->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("logo_vanto"))));
    setFixedSize(226, 93);
    for (QLabel *label : {ui->lblTitle, ui->lblName, ui->lblCopy})
        label->adjustSize();
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmVer::btnOkClick);
    PlaceDialogOverOwner(*this, *owner);
}

TfrmVer::~TfrmVer() = default;

void TfrmVer::btnOkClick()
{
    close();
}
