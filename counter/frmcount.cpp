#include "counter/frmcount.h"

#include "content/tables.h"
#include "controls/errorguard.h"
#include "controls/formsupport.h"
#include "core/history.h"
#include "core/placement.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "platform/windowmanager.h"
#include "sprites/imagestore.h"

#include "ui_frmcount.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// The longest the voices wait for the window's first frame (ms): a window shown under another
// one (a locked screen) is not drawn until uncovered, and its voices and closing must not wait
// for that.
constexpr int kFirstFrameWaitMs = 1000;

} // namespace

TfrmCount::TfrmCount(const Services &services)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowDoesNotAcceptFocus),
      m_services(services), ui(std::make_unique<Ui::TfrmCount>()),
      m_start(BeginCounter(services.registry, services.clock, services.paths.programFolder()))
{
    ui->setupUi(this);
    m_view = std::make_unique<GreetingView>(*ui, *this);
    // Closing this window ends the program, although tool windows do not quit by default.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(size());
    // A greeting at login, often after its delay, must not take the keys the user is typing.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    create();
    // The toolkit gives every framed window a window menu; this one has the close box alone.
    windowHandle()->setFlags(windowHandle()->flags() & ~Qt::WindowSystemMenuHint);
    m_services.windows.keepOffPanels(winId());
    m_services.windows.requestFrame(winId());

    timClose = new QTimer(this);
    timClose->setObjectName(QStringLiteral("timClose"));
    connect(timClose, &QTimer::timeout, this, &TfrmCount::timCloseTimer);
    timNext = new QTimer(this);
    timNext->setObjectName(QStringLiteral("timNext"));
    timNext->setInterval(kVoicePauseMs);
    connect(timNext, &QTimer::timeout, this, &TfrmCount::timNextTimer);
    timDelay = new QTimer(this);
    timDelay->setObjectName(QStringLiteral("timDelay"));
    connect(timDelay, &QTimer::timeout, this, &TfrmCount::timDelayTimer);
    m_firstFrameWait = new QTimer(this);
    m_firstFrameWait->setSingleShot(true);
    m_firstFrameWait->setInterval(kFirstFrameWaitMs);
    connect(m_firstFrameWait, &QTimer::timeout, this, &TfrmCount::StartVoices);
}

TfrmCount::~TfrmCount()
{
    hide();
    FormDestroy();
    if (mplPlay)
        mplPlay->close();
}

bool TfrmCount::FormCreate()
{
    bool created = false;
    RunGuarded(
        m_services.messages,
        [this, &created] {
            CreateDataForm(this);
            m_history = std::make_unique<LaunchCounter>(m_services.files, m_services.clock,
                                                        kHistoryFileName, m_start.now);
            m_texts = ComposeCounterTexts(m_start, m_history->previous(), m_services.clock);
            m_view->show(m_texts);

            const TSettings &s = m_start.settings;
            timClose->setInterval(s.closetimer * 1000);
            if (s.delaytimer > 0) {
                timDelay->setInterval(s.delaytimer * 1000);
                timDelay->start();
            } else {
                timClose->start();
                ShowCentred();
                StartVoicesAfterFirstFrame();
            }
            created = true;
        },
        [this] {
            timClose->stop();
            timDelay->stop();
        });
    return created;
}

void TfrmCount::FormDestroy()
{
    FreeDataForm();
}

void TfrmCount::ShowCentred()
{
    const FrameExtents device = m_services.windows.frameOf(winId());
    const qreal ratio = devicePixelRatioF();
    const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
    const FrameExtents frame{logical(device.left), logical(device.right), logical(device.top),
                             logical(device.bottom)};
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const PlacePoint client = CentreWithFrame(
        {screen.left(), screen.top(), screen.width(), screen.height()}, {width(), height()}, frame);
    setGeometry(client.left, client.top, width(), height());
    show();
}

const TMessageEntry &TfrmCount::ChosenEntry() const
{
    return MessageTables[m_texts.pair.right][static_cast<std::size_t>(m_texts.message.msgIndex)];
}

void TfrmCount::StartVoicesAfterFirstFrame()
{
    m_voicesAwaitFrame = true;
    m_firstFrameWait->start();
}

// The frame painted here reaches the screen when this paint is over: the voices start from the
// event loop after it.
void TfrmCount::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_voicesAwaitFrame)
        QTimer::singleShot(0, this, &TfrmCount::StartVoices);
}

void TfrmCount::StartVoices()
{
    if (!m_voicesAwaitFrame)
        return;
    m_voicesAwaitFrame = false;
    m_firstFrameWait->stop();
    // The frame is on the display server's side before the media player takes the thread.
    QGuiApplication::sync();
    emit firstFrameShown();
    PlayVoiceGuarded(&TMessageEntry::voice1);
}

void TfrmCount::PlayVoice(std::string_view entry)
{
    if (mplPlay)
        mplPlay->close();
    const std::optional<std::string> path =
        VoiceToPlay(m_start.settings, m_texts.pair.right, entry, m_services.files);
    if (!path) {
        ApplyVoiceStep(NextVoiceStep(playStep, VoiceEvent::NothingToPlay));
        return;
    }
    m_voicePath = *path;
    if (!mplPlay)
        mplPlay = m_services.media.create();
    if (mplPlay && mplPlay->play(m_voicePath,
                                 [this](MediaPlayer::Outcome outcome) { mplPlayNotify(outcome); }))
        ApplyVoiceStep(NextVoiceStep(playStep, VoiceEvent::Started));
    else
        VoiceFailed();
}

// The voices end with the failure, so the window closes at its next display tick as when they
// have played, while the box, beside it, stays until it is answered or closes itself.
void TfrmCount::VoiceFailed()
{
    ApplyVoiceStep(NextVoiceStep(playStep, VoiceEvent::Failed));
    // The window system's own record of the window: the widget's may not know yet the frame that
    // the window manager put around it.
    const QWindow *handle = windowHandle();
    const QRect client = handle ? handle->geometry() : geometry();
    const QRect frame = handle ? client.marginsAdded(handle->frameMargins()) : frameGeometry();
    m_services.messages.showTimedError(
        VoiceErrorText(m_voicePath), kVoiceErrorSeconds,
        {{frame.left(), frame.top(), frame.width(), frame.height()},
         {client.left(), client.top(), client.width(), client.height()}});
}

void TfrmCount::ApplyVoiceStep(const VoiceStep &step)
{
    playStep = step.playStep;
    if (step.startPause)
        timNext->start();
    if (step.stopPause)
        timNext->stop();
}

void TfrmCount::PlayVoiceGuarded(std::string_view TMessageEntry::*voice)
{
    RunGuarded(
        m_services.messages, [this, voice] { PlayVoice(ChosenEntry().*voice); },
        [this] {
            ApplyVoiceStep(VoiceStep{kVoicesDone, false, true});
        });
}

void TfrmCount::timDelayTimer()
{
    timDelay->stop();
    timClose->start();
    ShowCentred();
    StartVoicesAfterFirstFrame();
}

void TfrmCount::timCloseTimer()
{
    if (playStep == kVoicesDone)
        close();
}

// The pause stops first: an error box shown by the play must not see it fire again.
void TfrmCount::timNextTimer()
{
    timNext->stop();
    PlayVoiceGuarded(&TMessageEntry::voice2);
}

void TfrmCount::mplPlayNotify(MediaPlayer::Outcome outcome)
{
    if (outcome == MediaPlayer::Outcome::Successful) {
        m_voicePlayed = true;
        ApplyVoiceStep(NextVoiceStep(playStep, VoiceEvent::Completed));
    } else
        VoiceFailed();
}

std::optional<JournalLaunch> TfrmCount::shownLaunch()
{
    if (!m_history || !m_history->waitWritten())
        return std::nullopt;
    return JournalRowOf(m_start, m_texts, m_voicePlayed);
}
