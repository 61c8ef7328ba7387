/*
 * Shows the voice mask as check boxes and writes it back on OK. The constructor builds the form,
 * clears and sizes the boxes, then lets FormCreate tick those selected in the settings; the mask
 * changes only in btnOkClick.
 */
#include "voice/frminit.h"

#include "content/tables.h"
#include "controls/formsupport.h"
#include "core/settings.h"
#include "core/voicemask.h"

#include "ui_frminit.h"

#include <QCheckBox>

namespace {

// Box i by its name, "chkWave" followed by i.
QCheckBox *WaveBox(const QWidget &dialog, int i)
{
    // Callers use the result unchecked, so the form must hold a box for each i from 0 to
    // kCharacterCount - 1.
    return dialog.findChild<QCheckBox *>(QStringLiteral("chkWave%1").arg(i));
}

} // namespace

TfrmInit::TfrmInit(QWidget *owner, TSettings &settings)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmInit>()), m_settings(settings)
{
    setFont(FormFont(12)); // before the controls exist, so that every control inherits it
    ui->setupUi(this);
    KeepFormFont(*this, FormFont(12));
    setFixedSize(236, 160);
    for (int i = 0; i < kCharacterCount; ++i) {
        QCheckBox *box = WaveBox(*this, i);
        box->setChecked(false);
        // The width hint depends on the font, so this follows the font setup.
        box->resize(box->sizeHint().width(), 17);
    }
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmInit::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmInit::btnCancelClick);
    PlaceDialogOverOwner(*this, *owner);
    FormCreate();
}

TfrmInit::~TfrmInit() = default;

void TfrmInit::FormCreate()
{
    for (int i = 0; i < kCharacterCount; ++i) {
        if (SelectedForUse(m_settings.usewave, i))
            WaveBox(*this, i)->setChecked(true);
    }
}

void TfrmInit::btnOkClick()
{
    bool selected[kCharacterCount];
    for (int i = 0; i < kCharacterCount; ++i)
        selected[i] = WaveBox(*this, i)->isChecked();
    // The whole mask is rebuilt from the boxes, replacing the old one, before the dialog closes.
    m_settings.usewave = MaskFromSelection(selected);
    accept();
}

void TfrmInit::btnCancelClick()
{
    reject();
}
