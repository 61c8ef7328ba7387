#include "voice/frmwave.h"

#include "controls/formsupport.h"
#include "core/paths.h"
#include "platform/drives.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "sprites/imagestore.h"
#include "voice/logic/wavecopy.h"

#include "ui_frmwave.h"

#include "core/settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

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

void SetLine(QLabel &label, const QString &text)
{
    label.setText(text);
    label.setToolTip(QString());
    label.adjustSize();
}

// Sets a message line that must end within the message panel: a longer text (a deep mount
// point's path) is shortened in the middle with an ellipsis, and its tool tip holds it whole.
void SetLineWithin(QLabel &label, const QString &text, const QWidget &panel)
{
    const int room = panel.geometry().right() - panel.height() / 6 - label.x();
    const QString shown = label.fontMetrics().elidedText(text, Qt::ElideMiddle, room);
    SetLine(label, shown);
    if (shown != text)
        label.setToolTip(text);
}

} // namespace

// A copy on a thread of its own. Its message boxes are shown on the dialog's thread while the
// copy waits for the answer. Made and destroyed on the dialog's thread; destroying it ends the
// copy after the file in hand (a box still to be asked is answered Cancel) and waits for the
// thread. The hourglass shows for its whole life.
class TfrmWave::CopyRun : public MessageBoxes {
  public:
    CopyRun(TfrmWave &dialog, MessageBoxes &messages) : m_dialog(dialog), m_messages(messages) {}
    ~CopyRun() override
    {
        m_cancelled = true;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_abandoned = true;
        }
        m_answered.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    CopyRun(const CopyRun &) = delete;
    CopyRun &operator=(const CopyRun &) = delete;

    // Starts the run of CopyVoiceFiles; its end goes to the dialog's copyEnded.
    void start(FileSystem &files, std::string title, TSettings settings, std::string volumeRoot)
    {
        m_thread =
            std::thread([this, &files, title = std::move(title), settings = std::move(settings),
                         volumeRoot = std::move(volumeRoot)] {
                TfrmWave *const dialog = &m_dialog;
                bool complete = false;
                std::string error;
                try {
                    const WaveCopyContext context{
                        files, *this, title,
                        [dialog](const std::string &source) {
                            QMetaObject::invokeMethod(
                                dialog, [dialog, source] { dialog->showSource(source); },
                                Qt::QueuedConnection);
                        },
                        [this] { return m_cancelled.load(); }};
                    complete = CopyVoiceFiles(context, settings, volumeRoot);
                } catch (const std::exception &e) {
                    error = e.what();
                }
                QMetaObject::invokeMethod(
                    dialog, [dialog, complete, error] { dialog->copyEnded(complete, error); },
                    Qt::QueuedConnection);
            });
    }

    // Ends the run after the file in hand.
    void cancel() { m_cancelled = true; }
    bool cancelRequested() const { return m_cancelled; }

    MsgResult show(const std::string &title, const std::string &text, MsgButtons buttons,
                   MsgIcon icon) override
    {
        MsgResult answer = MsgResult::Cancel;
        onDialogThread([&] { answer = m_messages.show(title, text, buttons, icon); });
        return answer;
    }
    void showError(const std::string &text) override
    {
        onDialogThread([&] { m_messages.showError(text); });
    }
    void showTimedError(const std::string &text, int seconds, const KeepClearOf &window) override
    {
        onDialogThread([&] { m_messages.showTimedError(text, seconds, window); });
    }

  private:
    // Runs call on the dialog's thread and waits until it has run, or until the run is
    // destroyed (the call then never runs: the dialog's thread is destroying the run).
    void onDialogThread(const std::function<void()> &call)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_abandoned)
            return;
        bool done = false;
        QMetaObject::invokeMethod(
            &m_dialog,
            [this, &call, &done] {
                call();
                std::lock_guard<std::mutex> guard(m_mutex);
                done = true;
                m_answered.notify_all();
            },
            Qt::QueuedConnection);
        m_answered.wait(lock, [&] { return done || m_abandoned; });
    }

    TfrmWave &m_dialog;
    MessageBoxes &m_messages;
    TWaitCursor m_wait;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_abandoned = false; // guarded by m_mutex
    std::thread m_thread;
};

TfrmWave::TfrmWave(QWidget *owner, FileSystem &files, MessageBoxes &messages, const Drives &drives,
                   const ProgramPaths &paths, const TSettings &settings)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmWave>()), m_files(files), m_messages(messages), m_drives(drives),
      m_paths(paths), m_settings(settings)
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
    // underline: the label is drawn over the box, its line just high enough that the underline
    // lies on the background above the box's light frame.
    ui->lblCdrom->raise();
    const QFontMetrics drive(ui->lblCdrom->font());
    const int baseline =
        ui->lblCdrom->y() + (ui->lblCdrom->height() + drive.ascent() - drive.descent()) / 2;
    const int underlineEnd = baseline + drive.underlinePos() + drive.lineWidth();
    if (underlineEnd > ui->dcbCdrom->y())
        ui->lblCdrom->move(ui->lblCdrom->x(),
                           ui->lblCdrom->y() - (underlineEnd - ui->dcbCdrom->y()));
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
    // OK, the default button, holds the focus: an arrow key cannot change the drive unseen.
    ui->btnOk->setFocus(Qt::OtherFocusReason);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmWave::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmWave::reject);
    FormCreate();
}

// A copy still running (the dialog destroyed without its modal run) ends after the file in hand.
TfrmWave::~TfrmWave() = default;

void TfrmWave::FormCreate()
{
    try {
        const std::vector<Volume> volumes = m_drives.volumes();
        for (const Volume &v : volumes)
            ui->dcbCdrom->addItem(QString::fromStdString(VolumeDisplayName(v)),
                                  QString::fromStdString(v.root));
        ui->dcbCdrom->setCurrentIndex(
            PreselectedVolume(volumes, WithoutTrailingSlashes(m_paths.programFolder())));
    } catch (const std::exception &e) {
        m_messages.showError(e.what());
    }
}

void TfrmWave::btnOkClick()
{
    if (m_run)
        return;
    try {
        SetLine(*ui->lblMsg1, QString::fromUtf8(kCopyingLine1));
        m_run = std::make_unique<CopyRun>(*this, m_messages);
        m_run->start(m_files, windowTitle().toStdString(), m_settings,
                     ui->dcbCdrom->currentData().toString().toStdString());
    } catch (const std::exception &e) {
        m_run.reset();
        m_messages.showError(e.what());
        done(kCancelled);
    }
}

void TfrmWave::copyEnded(bool complete, const std::string &error)
{
    const bool cancelled = m_run->cancelRequested();
    m_run.reset();
    if (!error.empty())
        m_messages.showError(error);
    done(complete && !cancelled && error.empty() ? int(QDialog::Accepted) : kCancelled);
}

void TfrmWave::showSource(const std::string &source)
{
    SetLineWithin(*ui->lblMsg2, QString::fromStdString(source), *ui->shpMsg);
}

void TfrmWave::reject()
{
    if (m_run)
        m_run->cancel();
    else
        done(kCancelled);
}

void TfrmWave::hideEvent(QHideEvent *event)
{
    SetLine(*ui->lblMsg1, QString::fromUtf8(kWaitingLine1));
    SetLine(*ui->lblMsg2, QString::fromUtf8(kWaitingLine2));
    QDialog::hideEvent(event);
}
