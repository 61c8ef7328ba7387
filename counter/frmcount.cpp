#include "counter/frmcount.h"

#include "content/tables.h"
#include "controls/formsupport.h"
#include "controls/qtext.h"
#include "controls/textoutline.h"
#include "core/history.h"
#include "core/placement.h"
#include "journal/logic/journalrecord.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "platform/windowmanager.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"

#include "ui_frmcount.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace {

// The labels' font: the forms' font (FormFont) 16 px bold.
constexpr int kFontPixels = 16;
constexpr int kFontPoints = 12; // the same size in points at 96 dots per inch

// The longest the voices wait for the window's first frame (ms): a window shown under another
// one (a locked screen) is not drawn until uncovered, and its voices and closing must not wait
// for that.
constexpr int kFirstFrameWaitMs = 1000;

QFont CounterFont()
{
    QFont font = FormFont(kFontPixels);
    font.setBold(true);
    // The Japanese font holds every character of the shipped texts: asking fontconfig for
    // fallback fonts as well would cost a fifth of the start. Texts it lacks get them back
    // (see SetCaption).
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// Lets a label fall back to other fonts for characters its font lacks (a name typed with
// characters outside the Japanese font).
void AllowFallbackFor(QLabel &label, const QString &text)
{
    const QFontMetrics metrics(label.font());
    for (const char32_t c : text.toUcs4()) {
        if (!metrics.inFontUcs4(c)) {
            QFont font = label.font();
            font.setStyleStrategy(QFont::PreferDefault);
            label.setFont(font);
            return;
        }
    }
}

// Pixel height of a font of the given points at 96 dots per inch, rounded.
int PixelsForPoints(int points)
{
    return (points * 96 + 36) / 72;
}

QColor ColourOf(std::uint32_t rgb)
{
    return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff));
}

int TextWidth(const QLabel &label)
{
    return label.fontMetrics().horizontalAdvance(label.text());
}

// Sets a label's text; a label too narrow for it grows, towards the right when left-aligned,
// towards the left when right-aligned, to both sides when centred, so no text is cut.
void SetCaption(QLabel &label, const QString &text)
{
    AllowFallbackFor(label, text);
    label.setText(text);
    const int grow = TextWidth(label) - label.width();
    if (grow <= 0)
        return;
    QRect r = label.geometry();
    const Qt::Alignment align = label.alignment();
    if (align & Qt::AlignRight)
        r.setLeft(r.left() - grow);
    else if (align & Qt::AlignHCenter)
        r.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else
        r.setRight(r.right() + grow);
    label.setGeometry(r);
}

// A greeting line wider than the room up to the bubble's right edge (only names stored by other
// means than the settings window make one) is drawn smaller, down to 10 pixels, and then cut
// with an ellipsis, so that it always stays inside its bubble.
void FitInto(QLabel &label, int right)
{
    const int room = right - label.x();
    const QString text = label.text();
    QFont font = label.font();
    if (QFontMetrics(font).horizontalAdvance(text) <= room)
        return;
    while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label.setFont(font);
    label.setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, room));
    label.resize(room, label.height());
}

// Pixels that the ink of text reaches right of its advance (a bold face's emboldening).
int RightOverhang(const QFontMetrics &metrics, const QString &text)
{
    return std::max(0,
                    metrics.tightBoundingRect(text).right() + 1 - metrics.horizontalAdvance(text));
}

// Width of text as drawn: its advance with its ink reaching out on either side.
int DrawnWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) + std::max(0, -metrics.tightBoundingRect(text).left()) +
           RightOverhang(metrics, text);
}

// The font condensed (QFont::setStretch, 100 = as designed) just enough for text to be drawn in a
// box of room pixels; the font itself when it fits already. The launch number needs it: the
// Japanese fonts' digits are 10 pixels wide at 16 pixels, so from five digits on, the number
// would otherwise grow out of its 46 pixel box over the "から" beside it.
QFont CondensedToFit(QFont font, const QString &text, int room)
{
    const int wide = DrawnWidth(font, text);
    if (wide <= room)
        return font;
    int stretch = 100 * room / wide;
    font.setStretch(stretch);
    while (stretch > 1 && DrawnWidth(font, text) > room)
        font.setStretch(--stretch);
    return font;
}

} // namespace

TfrmCount::TfrmCount(const Services &services)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowDoesNotAcceptFocus),
      m_services(services), ui(std::make_unique<Ui::TfrmCount>()),
      m_start(BeginCounter(services.registry, services.clock, services.paths.programFolder()))
{
    ui->setupUi(this);
    // Closing this window ends the program, although tool windows do not quit by default.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFont(CounterFont());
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
    timNext->setInterval(500);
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
    try {
        CreateDataForm(this);
        m_history = std::make_unique<LaunchCounter>(m_services.files, m_services.clock,
                                                    kHistoryFileName, m_start.now);
        const CounterTexts texts =
            ComposeCounterTexts(m_start, m_history->previous(), m_services.clock);
        m_start.settings.right = texts.pair.right;
        m_start.settings.left = texts.pair.left;
        ShowTexts(texts);
        m_shown = ShownLaunch(m_start, texts, false);
        DrawCharacters();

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
        return true;
    } catch (const std::exception &e) {
        timClose->stop();
        timDelay->stop();
        m_services.messages.showError(e.what());
        return false;
    }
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

void TfrmCount::ShowTexts(const CounterTexts &texts)
{
    const MessageChoice &m = texts.message;
    msgIndex = m.msgIndex;
    rightImage = m.rightImage;
    leftImage = m.leftImage;
    // The text keeps clear of the bubble's outline and its rounding.
    const int bubbleRight = ui->shpRight->geometry().right() - 3;
    SetCaption(*ui->lblRight1, ToQString(m.line1));
    FitInto(*ui->lblRight1, bubbleRight);
    SetCaption(*ui->lblRight2, ToQString(m.line2));
    FitInto(*ui->lblRight2, bubbleRight);
    if (m.oneLine) {
        // Centred between the two line places: from top 8 to top 18.
        const QRect first = ui->lblRight1->geometry();
        const QRect second = ui->lblRight2->geometry();
        const int top =
            first.top() + (second.top() + second.height() - first.top() - first.height()) / 2;
        ui->lblRight1->move(first.left(), top);
        ui->lblRight2->hide();
    }
    ShowDate(ToQString(texts.date));
    ShowLaunchNumber(texts.number);
    ShowThirdLine(texts.line3);
    // The third line stays inside its bubble (a welcome line in a wide font).
    const int infoRight = ui->shpLeft->geometry().right() - 3;
    for (QLabel *label : {ui->lblL3, ui->lblL4})
        label->setFont(FontToFit(label->font(), label->text(), infoRight - label->x()));
    // Each line's characters where the form's font draws them, none cut in the font chosen.
    for (QLabel *label : {ui->lblRight1, ui->lblRight2, ui->lblDate, ui->lblL1, ui->lblCount,
                          ui->lblL2, ui->lblL3, ui->lblLast, ui->lblL4})
        PlaceLine(*label, label->geometry());
}

// The date is centred between the bubble's left edge (clear of its outline and rounding) and the
// "から" after it, condensed when the bold digits of the font at hand are too wide for that room,
// so that it never runs into the "から".
void TfrmCount::ShowDate(const QString &text)
{
    QLabel &date = *ui->lblDate;
    const int left = ui->shpLeft->x() + 4;
    const int room = ui->lblL1->x() - left;
    date.setFont(CondensedToFit(date.font(), text, room));
    date.setText(text);
    date.setGeometry(left, date.y(), room, date.height());
}

void TfrmCount::ShowLaunchNumber(const LaunchNumber &number)
{
    QLabel &count = *ui->lblCount;
    QFont font = count.font();
    if (!number.bold) {
        font.setBold(false);
        font.setPixelSize(PixelsForPoints(kFontPoints - number.pointsSmaller));
    }
    const QString text = ToQString(number.count);
    count.setFont(CondensedToFit(font, text, count.width()));
    // Right-aligned ink that reaches past the advance stays inside the box too.
    count.setContentsMargins(0, 0, RightOverhang(count.fontMetrics(), text), 0);
    count.move(count.x(), count.y() + number.moveDown);
    SetCaption(count, text);
    SetCaption(*ui->lblL2, ToQString(number.tail));
}

void TfrmCount::ShowThirdLine(const ThirdLine &line)
{
    switch (line.kind) {
    case ThirdLine::Kind::Birthday:
        ShowBirthday(line);
        break;
    case ThirdLine::Kind::Elapsed:
        SetCaption(*ui->lblL3, ToQString(line.lead));
        SetCaption(*ui->lblLast, ToQString(line.middle));
        SetCaption(*ui->lblL4, ToQString(line.tail));
        break;
    case ThirdLine::Kind::Welcome:
        SetCaption(*ui->lblL3, ToQString(line.lead));
        ui->lblLast->hide();
        ui->lblL4->hide();
        break;
    }
}

// The name sizes itself to its text, left-aligned, and the end of the sentence follows it.
void TfrmCount::ShowBirthday(const ThirdLine &line)
{
    birthdayShown = true;
    QLabel &name = *ui->lblLast;
    const int oldWidth = name.width();
    SetCaption(*ui->lblL3, ToQString(line.lead));
    const QColor colour = ColourOf(line.colour);
    QPalette palette = name.palette();
    palette.setColor(QPalette::WindowText, colour);
    name.setPalette(palette);
    // A name too faint on the bubble's white keeps its colour inside a dark rim.
    if (NeedsOutlineOnWhite(colour))
        name.setGraphicsEffect(new TextOutlineEffect(OutlineColourFor(colour), &name));
    SetCaption(*ui->lblL4, ToQString(line.tail));
    name.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name.setText(ToQString(line.middle));
    name.resize(TextWidth(name), name.height());
    ui->lblL4->move(ui->lblL4->x() + name.width() - oldWidth, ui->lblL4->y());
}

void TfrmCount::DrawCharacters()
{
    QImage back = LoadPicture(QStringLiteral("counter_back"));
    ::DrawCharacters(back, ui->imgRight->pos(), ui->imgLeft->pos(), m_start.settings.right,
                     m_start.settings.left, rightImage, leftImage);
    ui->imgBack->setPixmap(ScreenPixmap(back, devicePixelRatioF()));
    ui->imgBack->show();
}

const TMessageEntry &TfrmCount::ChosenEntry() const
{
    return MessageTables[m_start.settings.right][static_cast<std::size_t>(msgIndex)];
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
    Guarded([this] { PlayVoice(ChosenEntry().voice1); });
}

void TfrmCount::PlayVoice(std::string_view entry)
{
    if (mplPlay)
        mplPlay->close();
    const std::optional<std::string> path = VoiceToPlay(m_start.settings, entry, m_services.files);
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

template <typename Handler> void TfrmCount::Guarded(Handler handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        ApplyVoiceStep(VoiceStep{kVoicesDone, false, true});
        m_services.messages.showError(e.what());
    }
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
    Guarded([this] { PlayVoice(ChosenEntry().voice2); });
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
    JournalLaunch launch = m_shown;
    launch.voice = m_voicePlayed;
    return launch;
}
