#include "settings/frmmain.h"

#include "content/tables.h"
#include "controls/custombitbtn.h"
#include "controls/errorguard.h"
#include "controls/formsupport.h"
#include "controls/qtext.h"
#include "controls/updown.h"
#include "core/paths.h"
#include "core/settings.h"
#include "journal/frmalbum.h"
#include "journal/frmhistory.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "platform/shellopen.h"
#include "profile/frmgirl.h"
#include "settings/frmver.h"
#include "settings/logic/chooser.h"
#include "settings/logic/inputrules.h"
#include "settings/logic/loadlogic.h"
#include "settings/logic/optionshortcuts.h"
#include "settings/logic/savelogic.h"
#include "settings/logic/startupregistration.h"
#include "settings/logic/statistics.h"
#include "settings/logic/userguide.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"
#include "voice/frminit.h"
#include "voice/frmwave.h"
#include "voice/logic/waveremoval.h"

#include "ui_frmmain.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <exception>

namespace {

constexpr int kChooserIntervalMs = 400; // the chooser's blink
constexpr int kValueGap = 3;            // pixels between a statistics value and the next caption
constexpr char kUserGuide[] = "README.TXT";

bool IsCharacter(int index)
{
    return index >= 0 && index < kCharacterCount;
}

// The name boxes' input rule (NameChangeAllowed): at most kNameLimit characters, each one code
// page 932 holds. A name put into the box by the program is shown whole, and the user may shorten
// it but not lengthen it.
class NameValidator : public QValidator {
  public:
    explicit NameValidator(QLineEdit *edit) : QValidator(edit)
    {
        // Runs after each change has been validated: m_shown is the text before the next one.
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_shown = text.toStdString(); });
    }
    State validate(QString &input, int &) const override
    {
        return NameChangeAllowed(m_shown, input.toStdString()) ? Acceptable : Invalid;
    }

  private:
    std::string m_shown;
};

// Puts a stored name into its box whole, past the input rule.
void ShowName(QLineEdit *edit, const std::string &name)
{
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(QString::fromStdString(name));
    edit->setValidator(validator);
    edit->setCursorPosition(0);
}

} // namespace

TfrmMain::TfrmMain(const Services &services, TSettings &settings, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_services(services), m_settings(settings), ui(std::make_unique<Ui::TfrmMain>())
{
    setFont(FormFont(12)); // before the controls exist, so that every control inherits it
    ui->setupUi(this);
    sizeToFonts();
    prepareControls();
    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(kChooserIntervalMs);
    connectHandlers();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    move(screen()->availableGeometry().center() - rect().center());

    RunGuarded(m_services.messages, [this] { FormCreate(); });
    timTimer->start();
}

void TfrmMain::sizeToFonts()
{
    KeepFormFont(*this, FormFont(12));
    ui->edtName1->setFont(FixedFormFont(12));
    // The fixed-pitch stand-ins squeeze the "M" of its accelerator into a six-pixel cell where it
    // is a blot: the label takes the proportional stand-in.
    QFont name2Font = FixedFormFont(12);
    name2Font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("ＭＳ ゴシック"),
                           QStringLiteral("Noto Sans CJK JP")});
    ui->lblname2->setFont(name2Font);
    // Labels sized to their text, as the font at hand draws it, each line where the form's font
    // draws it and whole (the statistics values are placed once they are known, the note of an
    // empty statistics panel has its own two lines); the section titles stay centred over their
    // frames.
    const QWidget *const ownPlaces[] = {ui->imgBack,   ui->lblNoStats, ui->lblInit,
                                        ui->lblLast,   ui->lblDiffDay, ui->lblTotal,
                                        ui->lblDayAve, ui->lblDayMax};
    for (QLabel *label : ui->centralwidget->findChildren<QLabel *>()) {
        if (std::find(std::begin(ownPlaces), std::end(ownPlaces), label) != std::end(ownPlaces))
            continue;
        QRect box = label->geometry();
        if (label->property("autoSize").toBool())
            box.setWidth(label->sizeHint().width());
        PlaceLine(*label, box);
    }
    for (const auto &[title, frame] :
         {std::pair<QLabel *, QWidget *>{ui->lblChara, ui->bevChara}, {ui->lblValue, ui->bevValue}})
        title->move(frame->x() + (frame->width() - title->width()) / 2, title->y());
}

void TfrmMain::prepareControls()
{
    // The note of an empty statistics panel shows only when the statistics say so: a load that
    // stops before them leaves the panel with its captions as designed.
    ui->lblNoStats->hide();
    ui->edtName1->setValidator(new NameValidator(ui->edtName1));
    ui->edtName2->setValidator(new NameValidator(ui->edtName2));
    ui->bbtOk->setIcon(TransparentGlyph(LoadPicture(QStringLiteral("glyph_ok"))));
    ui->bbtCancel->setIcon(TransparentGlyph(LoadPicture(QStringLiteral("glyph_cancel"))));
    ui->imgBack->setPixmap(
        ScreenPixmap(LoadPicture(QStringLiteral("settings_back")), devicePixelRatioF()));
    // The up-downs step through the ranges the settings are validated to.
    const SettingRange timer = *SettingFieldOf(&TSettings::closetimer).range;
    ui->updTimer->setRange(timer.min, timer.max);
    ui->updTimer->setAssociate(ui->edtTimer);
    const SettingRange delay = *SettingFieldOf(&TSettings::delaytimer).range;
    ui->updDelay->setRange(delay.min, delay.max);
    ui->updDelay->setAssociate(ui->edtDelay);
    // The program has no web site: its home page is its page in the desktop's software centre,
    // which only an installed program has; elsewhere the item has nothing to open.
    ui->mnuWWW->setEnabled(!m_services.paths.programPage().empty());
    MarkCheckedItemsOnly(*ui->mnuFile);
}

template <typename Sender, typename Signal>
void TfrmMain::connectHandler(const Sender *sender, Signal signal, void (TfrmMain::*handler)())
{
    ConnectGuarded(sender, signal, this, m_services.messages,
                   [this, handler] { (this->*handler)(); });
}

void TfrmMain::connectHandlers()
{
    using Handler = void (TfrmMain::*)();
    const std::pair<QAbstractButton *, Handler> buttons[] = {
        {ui->bbtRight, &TfrmMain::bbtRightClick},
        {ui->bbtLeft, &TfrmMain::bbtLeftClick},
        {ui->bbtWave, &TfrmMain::bbtWaveClick},
        {ui->bbtOk, &TfrmMain::bbtOkClick},
        {ui->bbtCancel, &TfrmMain::bbtCancelClick}};
    for (const auto &[button, handler] : buttons)
        connectHandler(button, &QAbstractButton::clicked, handler);
    const std::pair<QAction *, Handler> items[] = {
        {ui->mnuGirl, &TfrmMain::mnuGirlClick},     {ui->mnuHistory, &TfrmMain::mnuHistoryClick},
        {ui->mnuAlbum, &TfrmMain::mnuAlbumClick},   {ui->mnuUnWave, &TfrmMain::mnuUnWaveClick},
        {ui->mnuReadme, &TfrmMain::mnuReadmeClick}, {ui->mnuWWW, &TfrmMain::mnuWWWClick},
        {ui->mmnAbout, &TfrmMain::mmnAboutClick}};
    for (const auto &[item, handler] : items)
        connectHandler(item, &QAction::triggered, handler);
    connect(ui->mnuStartUp, &QAction::triggered, this, [this](bool checked) {
        // The tick shows the registration found at the last look, not the click.
        ui->mnuStartUp->setChecked(!checked);
        RunGuarded(m_services.messages, [this] { mnuStartUpClick(); });
    });
    connectHandler(ui->cbxWave, &QCheckBox::toggled, &TfrmMain::cbxWaveClick);
    for (TUpDown *upDown : {ui->updTimer, ui->updDelay})
        connect(upDown, &TUpDown::changing, this, [this, upDown] { updTimerChanging(upDown); });
    connectHandler(timTimer, &QTimer::timeout, &TfrmMain::timTimerTimer);
    for (QObject *watched :
         std::initializer_list<QObject *>{ui->lblWave, ui->lblExit, ui->lblRand, ui->edtName1,
                                          ui->edtName2, ui->edtTimer, ui->edtDelay})
        watched->installEventFilter(this);
}

std::array<TfrmMain::OptionRow, 3> TfrmMain::optionRows() const
{
    return {{{ui->lblWave, ui->cbxWave, &TSettings::waveplay},
             {ui->lblExit, ui->cbxExit, &TSettings::replace},
             {ui->lblRand, ui->cbxRand, &TSettings::random}}};
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

std::string TfrmMain::caption() const
{
    return windowTitle().toStdString();
}

void TfrmMain::FormCreate()
{
    CreateDataForm(this);
    const SettingsWindowLoad load = LoadSettingsWindow(
        m_services.registry, m_services.clock, m_services.files, m_services.paths,
        m_services.shellFolders, m_services.shortcuts, m_services.sounds);
    m_settings = load.settings;

    if (load.reached >= SettingsLoadStep::StartupFound) {
        m_startupLinkPath = load.startup.linkPath;
        ui->mnuStartUp->setEnabled(load.startup.folderFound);
        ui->mnuStartUp->setChecked(load.startup.registered);
    }
    if (load.reached >= SettingsLoadStep::ValuesLoaded) {
        RefreshChooser();
        ui->updTimer->setPosition(m_settings.closetimer);
        ui->updDelay->setPosition(m_settings.delaytimer);
        // In the rows' order: ticking the voice box runs its click rule, as a user's click
        // would, before the sound-replacement box is ticked.
        for (const OptionRow &row : optionRows())
            row.box->setChecked(m_settings.*row.field != 0);
        ShowName(ui->edtName1, m_settings.name1);
        ShowName(ui->edtName2, m_settings.name2);
        ShowStatistics(load);
    }
    if (load.error)
        std::rethrow_exception(load.error);
}

void TfrmMain::FormDestroy()
{
    FreeDataForm();
}

void TfrmMain::RefreshChooser()
{
    // Only a load that stopped early leaves an index out of range: the chooser then stays empty.
    if (!IsCharacter(m_settings.left) || !IsCharacter(m_settings.right))
        return;
    const TCharacterProfile &left = CharacterProfiles[m_settings.left];
    ui->bbtLeft->setGlyph(GetFrame(FrameKind::Data, m_settings.left, chooserFrame));
    ui->bbtLeft->setToolTip(ToQString(left.hintName));
    ui->lblLeft->setText(ToQString(left.fullName));

    // The speaker faces the companion: mirrored, laid over the button face, so the button's
    // transparent colour is the face and the figure keeps its white.
    const TCharacterProfile &right = CharacterProfiles[m_settings.right];
    const QImage data = GetFrame(FrameKind::Data, m_settings.right, chooserFrame);
    const QImage mask = GetFrame(FrameKind::Mask, m_settings.right, chooserFrame);
    QImage glyph(data.size(), QImage::Format_RGB32);
    glyph.fill(ui->bbtRight->palette().color(QPalette::Button));
    BlitSprite(glyph, 0, 0, MirrorFrame(mask), MirrorFrame(data));
    ui->bbtRight->setGlyph(glyph);
    ui->bbtRight->setToolTip(ToQString(right.hintName));
    ui->lblRight->setText(ToQString(right.fullName));
}

void TfrmMain::bbtRightClick()
{
    m_settings.right = StepCharacter(m_settings.right);
    RefreshChooser();
}

void TfrmMain::bbtLeftClick()
{
    m_settings.left = StepCharacter(m_settings.left);
    RefreshChooser();
}

void TfrmMain::timTimerTimer()
{
    chooserFrame = FlipFrame(chooserFrame);
    RefreshChooser();
}

void TfrmMain::ShowStatistics(const SettingsWindowLoad &load)
{
    QWidget *const panel[] = {ui->bevDay,   ui->lblDay1,    ui->lblDay2,  ui->lblDay3,
                              ui->lblDay4,  ui->lblDay5,    ui->lblDay6,  ui->lblInit,
                              ui->lblLast,  ui->lblDiffDay, ui->lblTotal, ui->lblDayAve,
                              ui->lblDayMax};
    for (QWidget *control : panel)
        control->hide();
    ui->lblNoStats->hide();
    if (load.reached != SettingsLoadStep::Complete)
        return;
    const std::optional<StatisticsTexts> &texts = load.statistics;
    if (!texts) {
        // Before the first counted launch the panel's place says what will appear there.
        ui->lblNoStats->show();
        return;
    }
    for (QWidget *control : panel)
        control->show();
    // Each value ends before the caption to its right or the panel's frame; a value wider than
    // that (a long number) is drawn condensed or smaller rather than over its neighbour.
    const int frameEnd = ui->bevDay->geometry().right() - ui->bevDay->frameWidth();
    const int beforeDay4 = ui->lblDay4->x() - kValueGap;
    const int beforeDay6 = ui->lblDay6->x() - kValueGap;
    const struct {
        QLabel *label;
        const std::string &text;
        int end; // first pixel the value must not reach
    } values[] = {
        {ui->lblInit, texts->init, frameEnd},         {ui->lblLast, texts->last, frameEnd},
        {ui->lblDiffDay, texts->diffDay, beforeDay4}, {ui->lblTotal, texts->total, frameEnd},
        {ui->lblDayAve, texts->dayAve, beforeDay6},   {ui->lblDayMax, texts->dayMax, frameEnd}};
    // The values' font as designed, the form's in bold; each value condensed from it as needed.
    QFont valueFont = FormFont(12);
    valueFont.setBold(true);
    for (const auto &value : values) {
        QLabel &label = *value.label;
        const QString text = QString::fromStdString(value.text);
        const int room = value.end - label.x();
        const QFont font = FontToFit(valueFont, text, room);
        label.setFont(font);
        label.setText(text);
        const int width = std::max(label.sizeHint().width(), DrawnWidth(font, text));
        PlaceLine(label, QRect(label.pos(), QSize(std::min(width, room), label.height())));
    }
}

QCheckBox *TfrmMain::optionBoxOf(QObject *label) const
{
    for (const OptionRow &row : optionRows()) {
        if (row.label == label)
            return row.box;
    }
    return nullptr;
}

void TfrmMain::labelClick(QCheckBox *box)
{
    box->setFocus(Qt::MouseFocusReason);
    box->setChecked(!box->isChecked());
}

void TfrmMain::lblWaveClick()
{
    labelClick(ui->cbxWave);
}

void TfrmMain::lblExitClick()
{
    labelClick(ui->cbxExit);
}

void TfrmMain::lblRandClick()
{
    labelClick(ui->cbxRand);
}

void TfrmMain::cbxWaveClick()
{
    const bool ticked = ui->cbxWave->isChecked();
    ui->cbxExit->setEnabled(ticked);
    ui->lblExit->setEnabled(ticked);
    ui->bbtWave->setEnabled(ticked);
    if (!ticked)
        ui->cbxExit->setChecked(false);
}

bool TfrmMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const char letter = key >= Qt::Key_A && key <= Qt::Key_Z ? char('A' + (key - Qt::Key_A)) : 0;
    switch (ShortcutForKey(letter, modifiers.testFlag(Qt::AltModifier))) {
    case OptionShortcut::None:
        return false;
    case OptionShortcut::Random:
        lblRandClick();
        break;
    case OptionShortcut::Exit:
        if (ui->cbxExit->isEnabled())
            lblExitClick();
        break;
    case OptionShortcut::Wave:
        lblWaveClick();
        break;
    }
    return true;
}

void TfrmMain::updTimerChanging(TUpDown *upDown)
{
    upDown->associate()->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::bbtWaveClick()
{
    TfrmInit dialog(this, m_settings);
    dialog.exec();
}

void TfrmMain::mnuGirlClick()
{
    TfrmGirl dialog(this, m_services.messages);
    dialog.exec();
}

void TfrmMain::mnuHistoryClick()
{
    TfrmHistory dialog(this, m_services.journal, m_services.clock, m_services.messages);
    dialog.exec();
}

void TfrmMain::mnuAlbumClick()
{
    TfrmAlbum dialog(this, m_services.journal, m_settings, m_services.files, &m_services.media);
    dialog.exec();
}

void TfrmMain::mmnAboutClick()
{
    TfrmVer dialog(this);
    dialog.exec();
}

void TfrmMain::mnuStartUpClick()
{
    const std::optional<bool> registered = ToggleStartup(
        m_startupLinkPath, caption(), m_services.messages, m_services.shortcuts, m_services.paths);
    if (registered)
        ui->mnuStartUp->setChecked(*registered);
}

void TfrmMain::mnuUnWaveClick()
{
    if (UninstallVoices(m_services.messages, m_services.files, caption(), m_settings.wavedir))
        ui->cbxWave->setChecked(false);
}

void TfrmMain::mnuReadmeClick()
{
    const std::string guide = m_services.paths.shippedFile(kUserGuide);
    if (guide.empty()) {
        const std::string folder = ParentFolder(m_services.paths.executablePath());
        m_services.messages.show(caption(), MissingUserGuideText(folder), MsgButtons::Ok,
                                 MsgIcon::Warning);
        return;
    }
    m_services.shellOpen.open(guide);
}

void TfrmMain::mnuWWWClick()
{
    const std::string page = m_services.paths.programPage();
    if (!page.empty())
        m_services.shellOpen.open(page);
}

void TfrmMain::bbtOkClick()
{
    SaveControls controls;
    controls.name1 = ui->edtName1->text().toStdString();
    controls.name2 = ui->edtName2->text().toStdString();
    controls.closetimer = ui->updTimer->position();
    controls.delaytimer = ui->updDelay->position();
    for (const OptionRow &row : optionRows())
        controls.options.push_back({row.field, row.box->isChecked()});
    const auto runVoiceCopy = [this] {
        TfrmWave dialog(this, m_services.files, m_services.messages, m_services.drives,
                        m_services.paths, m_settings);
        return dialog.exec() == QDialog::Accepted;
    };
    const SaveServices saveServices{m_services.registry, m_services.files,     m_services.paths,
                                    m_services.messages, m_services.shortcuts, m_services.sounds};
    if (SaveFromWindow(m_settings, controls, saveServices, caption(), m_startupLinkPath,
                       runVoiceCopy) == SaveResult::Completed)
        close();
}

void TfrmMain::bbtCancelClick()
{
    close();
}

bool TfrmMain::event(QEvent *event)
{
    // The window sees Alt+R/S/W before any control (and before the labels' own accelerators).
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        bool named = false;
        RunGuarded(m_services.messages, [&] { named = FormKeyDown(key->key(), key->modifiers()); });
        if (named) {
            event->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (QCheckBox *box = optionBoxOf(watched)) {
        // Every press on an option label toggles its box once: a plain click on its release, the
        // second press of a double click at once.
        const auto *label = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (label->isEnabled() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_pressedLabel = watched;
            return true;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_pressedLabel == watched && mouse->button() == Qt::LeftButton) {
                m_pressedLabel = nullptr;
                if (label->isEnabled() && label->rect().contains(mouse->position().toPoint()))
                    RunGuarded(m_services.messages, [&] { labelClick(box); });
            }
            return true;
        }
        case QEvent::MouseButtonDblClick:
            m_pressedLabel = nullptr;
            if (label->isEnabled() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                RunGuarded(m_services.messages, [&] { labelClick(box); });
            return true;
        default:
            return QMainWindow::eventFilter(watched, event);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Nothing is typed while Alt is held: Alt with a letter is a command key.
        if (!text.isEmpty() && key->modifiers().testFlag(Qt::AltModifier))
            return true;
        // The one-digit boxes take digits, control characters and codes from 128 up.
        if ((watched == ui->edtTimer || watched == ui->edtDelay) && !text.isEmpty() &&
            !PassesDigitFilter(text.toUcs4().value(0)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button (Enter) and Cancel the cancel button (Esc).
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            ui->bbtOk->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (event->modifiers() == Qt::NoModifier) {
            ui->bbtCancel->click();
            return;
        }
        break;
    default:
        break;
    }
    QMainWindow::keyPressEvent(event);
}
