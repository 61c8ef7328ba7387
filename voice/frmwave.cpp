/*
 * Offers the volumes in a list and runs the whole copy inside the OK handler. Since the event loop
 * stands still meanwhile, progress comes back through the showSource callback, which repaints its
 * label directly. Closing by OK, Cancel, Esc or the close box ends in done(), which hides the
 * dialog and so brings hideEvent to reset the message lines.
 */
#include "voice/frmwave.h"

#include "controls/formsupport.h"
#include "platform/drives.h"
#include "platform/messageboxes.h"
#include "sprites/imagestore.h"
#include "voice/logic/wavecopy.h"

#include "ui_frmwave.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

namespace {

const char kWaitingLine1[] = "「 Ｍｅｌ☆ポプラへようこそ！！２ 」 のＣＤ－ＲＯＭを";
const char kWaitingLine2[] = "ＣＤドライブに挿入してください。";
const char kCopyingLine1[] = "WAVEファイルをコピーしています。";

// The hourglass for one scope; the cursor before it comes back however the scope is left.
class TWaitCursor {
  public:
    // Qt stacks override cursors, so one set needs exactly one restore; copying is deleted because
    // a copy would restore a second time.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

void setLine(QLabel &label, const QString &text)
{
    label.setText(text);
    // Without this a text longer than the last one would be cut off at the old width.
    label.adjustSize();
}

} // namespace

TfrmWave::TfrmWave(QWidget *owner, FileSystem &files, MessageBoxes &messages, const Drives &drives,
                   const TSettings &settings)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmWave>()), m_files(files), m_messages(messages), m_drives(drives),
      m_settings(settings)
{
    setFont(FormFont(12)); // before the controls exist, so that every control inherits it
    ui->setupUi(this);
    KeepFormFont(*this, FormFont(12));
    ui->Image1->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("wave_back"))));
    ui->imgMel2->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("wave_icon"))));
    for (QLabel *label : {ui->lblMsg1, ui->lblMsg2, ui->lblCdrom})
        label->adjustSize();
    setFixedSize(368, 96);
    // The drive label's text reaches the box below it, which would cover its accelerator's
    // underline.
    ui->lblCdrom->raise();
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The screen's own left and top are added because a second screen need not start at 0:
        // with left 1920 and width 1920, x is 1920 + (1920 - 368) / 2 = 2696.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmWave::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmWave::reject);
    FormCreate();
}

TfrmWave::~TfrmWave() = default;

void TfrmWave::FormCreate()
{
    try {
        const std::vector<Volume> volumes = m_drives.volumes();
        // Items are added in the order of volumes, so the index from PreselectedVolume fits the
        // list. The root travels as item data, and btnOkClick reads that rather than the display
        // name.
        for (const Volume &v : volumes)
            ui->dcbCdrom->addItem(QString::fromStdString(VolumeDisplayName(v)),
                                  QString::fromStdString(v.root));
        ui->dcbCdrom->setCurrentIndex(
            PreselectedVolume(volumes, QDir::currentPath().toStdString()));
    } catch (const std::exception &e) {
        m_messages.showError(e.what());
    }
}

void TfrmWave::btnOkClick()
{
    int result = QDialog::Accepted;
    try {
        // Lives only inside the try block, so the normal cursor is back before the handler below
        // shows its error box.
        TWaitCursor wait;
        setLine(*ui->lblMsg1, QString::fromUtf8(kCopyingLine1));
        ui->lblMsg1->repaint();
        const WaveCopyContext context{m_files, m_messages, windowTitle().toStdString(),
                                      [this](const std::string &source) { showSource(source); }};
        if (!CopyVoiceFiles(context, m_settings,
                            ui->dcbCdrom->currentData().toString().toStdString()))
            result = kCancelled;
    } catch (const std::exception &e) {
        m_messages.showError(e.what());
        result = kCancelled;
    }
    done(result);
}

void TfrmWave::showSource(const std::string &source)
{
    setLine(*ui->lblMsg2, QString::fromStdString(source));
    ui->lblMsg2->repaint();
}

void TfrmWave::reject()
{
    // Overrides the base result of 0. Esc and the close box also arrive here, because QDialog
    // routes both through reject().
    done(kCancelled);
}

void TfrmWave::hideEvent(QHideEvent *event)
{
    setLine(*ui->lblMsg1, QString::fromUtf8(kWaitingLine1));
    setLine(*ui->lblMsg2, QString::fromUtf8(kWaitingLine2));
    QDialog::hideEvent(event);
}
