#include "settings/frmver.h"

#include "core/placement.h"

#include "ui_frmver.h"

#include <QFont>
#include <QScreen>
#include <QStringList>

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

} // namespace

TfrmVer::TfrmVer(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmVer>())
{
    // Before the form is built: labels with a style sheet keep the font they were created with.
    setFont(formFont());
    ui->setupUi(this);
    setFixedSize(226, 93);
    for (QLabel *label : {ui->lblTitle, ui->lblName, ui->lblCopy})
        label->adjustSize();
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmVer::btnOkClick);
    placeOverOwner(*this, *owner);
}

TfrmVer::~TfrmVer() = default;

void TfrmVer::btnOkClick()
{
    close();
}
