/*
 * Shows one character's profile, with the tick in the menu as the only record of which character
 * is chosen. Menu click, picture click and timer tick all end in ShowProfile, which looks up the
 * ticked item, fills the labels and draws the sprite frame held in animFrame. The constructor must
 * collect menu items and labels before the first display, and it starts the timer last.
 */
#include "profile/frmgirl.h"

#include "controls/custombitbtn.h"
#include "controls/errorguard.h"
#include "controls/formsupport.h"
#include "controls/qtext.h"
#include "platform/messageboxes.h"
#include "profile/logic/profiletext.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"

#include "ui_frmgirl.h"

#include <QTimer>

TfrmGirl::TfrmGirl(QWidget *owner, MessageBoxes &messages)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_messages(messages), ui(std::make_unique<Ui::TfrmGirl>())
{
    // Before the form is built: labels with a style sheet keep the font they were created with.
    setFont(FormFont(12));
    ui->setupUi(this);
    ui->layGirl->setMenuBar(ui->mnuMain);
    MarkCheckedItemsOnly(*ui->mnuSelect);
    for (int i = 0; i < kCharacterCount; ++i) {
        // Found by object name, so setupUi must have run and the form must hold mnuGirl0 to
        // mnuGirl9.
        m_girlItems[i] = findChild<QAction *>(QStringLiteral("mnuGirl%1").arg(i));
        m_girlItems[i]->setText(ToQString(CharacterProfiles[i].fullName));
        connect(m_girlItems[i], &QAction::triggered, this,
                [this, item = m_girlItems[i]] { mnuGirlClick(item); });
    }
    for (int i = 0; i < int(m_valueLabels.size()); ++i) {
        findChild<QLabel *>(QStringLiteral("lblName%1L").arg(i))->adjustSize();
        m_valueLabels[i] = findChild<QLabel *>(QStringLiteral("lblName%1").arg(i));
    }
    ui->imgGirl->setPixmap(
        ScreenPixmap(LoadPicture(QStringLiteral("profile_back")), devicePixelRatioF()));
    ui->bbtClose->setIcon(TransparentGlyph(LoadPicture(QStringLiteral("glyph_close"))));
    ui->bbtClose->setIconSize(QSize(18, 18));
    connect(ui->bbtChara, &QAbstractButton::clicked, this, &TfrmGirl::bbtCharaClick);
    connect(ui->bbtClose, &QAbstractButton::clicked, this, &TfrmGirl::bbtCloseClick);

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(400);
    connect(timTimer, &QTimer::timeout, this, &TfrmGirl::timTimerTimer);

    // Computes the layout now, so that the dialog is placed with its laid-out size.
    layout()->activate();
    PlaceDialogOverOwner(*this, *owner);
    FormCreate();
    timTimer->start();
}

// Defined here because unique_ptr needs the complete Ui::TfrmGirl, which the header only
// forward-declares.
TfrmGirl::~TfrmGirl() = default;

void TfrmGirl::FormCreate()
{
    RunGuarded(m_messages, [this] {
        animFrame = 0;
        ShowProfile();
    });
}

int TfrmGirl::markedIndex() const
{
    for (int i = 0; i < kCharacterCount; ++i) {
        if (m_girlItems[i]->isChecked())
            return i;
    }
    return -1;
}

void TfrmGirl::ShowProfile()
{
    const int n = markedIndex();
    if (n < 0)
        return;
    const auto lines = ProfileLines(CharacterProfiles[n]);
    // Labels and lines both have kProfileLineCount entries, so one index serves both.
    for (int i = 0; i < int(m_valueLabels.size()); ++i) {
        m_valueLabels[i]->setText(QString::fromStdString(lines[i]));
        m_valueLabels[i]->adjustSize();
    }
    SetCharaGlyph(n);
}

void TfrmGirl::SetCharaGlyph(int n)
{
    ui->bbtChara->setGlyph(GetFrame(FrameKind::Data, n, animFrame));
}

void TfrmGirl::mnuGirlClick(QAction *sender)
{
    RunGuarded(m_messages, [this, sender] {
        // Clearing all items and then ticking the sender keeps exactly one marked, even when the
        // sender was already ticked. setChecked does not emit triggered, so this handler is not
        // entered again.
        for (QAction *item : m_girlItems)
            item->setChecked(false);
        sender->setChecked(true);
        ShowProfile();
    });
}

void TfrmGirl::bbtCharaClick()
{
    const int i = markedIndex();
    if (i < 0)
        return;
    // With ten characters, index 3 leads to item 4 and index 9 back to item 0. The call goes
    // through the menu handler, so the tick moves along with the picture.
    mnuGirlClick(m_girlItems[i == kCharacterCount - 1 ? 0 : i + 1]);
}

void TfrmGirl::timTimerTimer()
{
    // A failing tick stops the animation: one box, not one per tick while it is open.
    RunGuarded(
        m_messages,
        [this] {
            animFrame = animFrame == 0 ? 1 : 0;
            ShowProfile();
        },
        [this] { timTimer->stop(); });
}

void TfrmGirl::bbtCloseClick()
{
    close();
}
