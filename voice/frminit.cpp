#include "voice/frminit.h"

#include "core/placement.h"
#include "core/settings.h"
#include "core/voicemask.h"

#include "ui_frminit.h"

#include <QCheckBox>
#include <QScreen>

namespace {

// "ＭＳ Ｐゴシック" 12 px, or the fonts drawn to its metrics where it is not installed.
QFont formFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(12);
    return font;
}

// Centres dialog over owner on owner's screen. The dialog is not shown yet, so its frame is taken
// to be as thick as the owner's.
void placeOverOwner(QWidget &dialog, const QWidget &owner)
{
    const QRect screen = owner.screen()->geometry();
    const QRect frame = owner.frameGeometry();
    const QSize decoration = frame.size() - owner.geometry().size();
    const QSize size = dialog.size() + decoration;
    const PlacePoint at = PlaceOverOwner(
        {frame.left() - screen.left(), frame.top() - screen.top(), frame.width(), frame.height()},
        {size.width(), size.height()}, {screen.width(), screen.height()});
    dialog.move(screen.left() + at.left, screen.top() + at.top);
}

// Box i by its name, "chkWave" followed by i.
QCheckBox *waveBox(const QWidget &dialog, int i)
{
    return dialog.findChild<QCheckBox *>(QStringLiteral("chkWave%1").arg(i));
}

} // namespace

TfrmInit::TfrmInit(QWidget *owner, TSettings &settings)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmInit>()), m_settings(settings)
{
    setFont(formFont()); // before the controls exist, so that every control inherits it
    ui->setupUi(this);
    setFixedSize(236, 160);
    for (int i = 0; i < 10; ++i) {
        QCheckBox *box = waveBox(*this, i);
        box->setChecked(false);
        box->resize(box->sizeHint().width(), 17);
    }
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmInit::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmInit::btnCancelClick);
    placeOverOwner(*this, *owner);
    FormCreate();
}

TfrmInit::~TfrmInit() = default;

void TfrmInit::FormCreate()
{
    for (int i = 0; i < 10; ++i) {
        if (SelectedForUse(m_settings.usewave, i))
            waveBox(*this, i)->setChecked(true);
    }
}

void TfrmInit::btnOkClick()
{
    bool selected[10];
    for (int i = 0; i < 10; ++i)
        selected[i] = waveBox(*this, i)->isChecked();
    m_settings.usewave = MaskFromSelection(selected);
    accept();
}

void TfrmInit::btnCancelClick()
{
    reject();
}
