#include "counter/greetingview.h"

#include "controls/formsupport.h"
#include "controls/qtext.h"
#include "controls/textoutline.h"
#include "sprites/imagestore.h"
#include "sprites/sprites.h"

#include "ui_frmcount.h"

namespace {

// The labels' font: the forms' font (FormFont) 16 px bold.
constexpr int kFontPixels = 16;
constexpr int kFontPoints = 12; // the same size in points at 96 dots per inch
// The greeting lines are made no smaller than this when they are fitted into their bubble.
constexpr int kSmallestLinePixels = 10;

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

// The pixels a label's advance takes: the room the toolkit lays its text out in.
int AdvanceOf(const QLabel &label)
{
    return label.fontMetrics().horizontalAdvance(label.text());
}

// Sets a label's text; a label too narrow for it grows, towards the right when left-aligned,
// towards the left when right-aligned, to both sides when centred, so no text is cut.
void SetCaption(QLabel &label, const QString &text)
{
    AllowFallbackFor(label, text);
    label.setText(text);
    const int grow = AdvanceOf(label) - label.width();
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

// A label's text fitted (FontToFit) into the room from its left edge to right, the label then
// reaching exactly there.
void FitInto(QLabel &label, int right)
{
    const int room = right - label.x();
    const QFont fitted = FontToFit(label.font(), label.text(), room, kSmallestLinePixels);
    if (fitted == label.font())
        return;
    label.setFont(fitted);
    label.resize(room, label.height());
}

} // namespace

GreetingView::GreetingView(Ui::TfrmCount &form, QWidget &host) : ui(form), m_host(host)
{
    m_host.setFont(CounterFont());
}

void GreetingView::show(const CounterTexts &texts)
{
    showSpeakerLines(texts.message);
    showDate(ToQString(texts.date));
    showLaunchNumber(texts.number);
    showThirdLine(texts.line3);
    // The third line stays inside its bubble (a welcome line in a wide font).
    const int infoRight = ui.shpLeft->geometry().right() - 3;
    for (QLabel *label : {ui.lblL3, ui.lblL4})
        label->setFont(FontToFit(label->font(), label->text(), infoRight - label->x()));
    // Each line's characters where the form's font draws them, none cut in the font chosen.
    for (QLabel *label : {ui.lblRight1, ui.lblRight2, ui.lblDate, ui.lblL1, ui.lblCount, ui.lblL2,
                          ui.lblL3, ui.lblLast, ui.lblL4})
        PlaceLine(*label, label->geometry());
    drawCharacters(texts);
}

// A greeting line wider than the room up to the bubble's right edge (only names stored by other
// means than the settings window make one) is fitted into it, so that it stays inside its bubble.
void GreetingView::showSpeakerLines(const MessageChoice &m)
{
    // The text keeps clear of the bubble's outline and its rounding.
    const int bubbleRight = ui.shpRight->geometry().right() - 3;
    SetCaption(*ui.lblRight1, ToQString(m.line1));
    FitInto(*ui.lblRight1, bubbleRight);
    SetCaption(*ui.lblRight2, ToQString(m.line2));
    FitInto(*ui.lblRight2, bubbleRight);
    if (m.oneLine) {
        // Centred between the two line places: from top 8 to top 18.
        const QRect first = ui.lblRight1->geometry();
        const QRect second = ui.lblRight2->geometry();
        const int top =
            first.top() + (second.top() + second.height() - first.top() - first.height()) / 2;
        ui.lblRight1->move(first.left(), top);
        ui.lblRight2->hide();
    }
}

// The date is centred between the bubble's left edge (clear of its outline and rounding) and the
// "から" after it, condensed at its size when the bold digits of the font at hand are too wide for
// that room, so that it never runs into the "から".
void GreetingView::showDate(const QString &text)
{
    QLabel &date = *ui.lblDate;
    const int left = ui.shpLeft->x() + 4;
    const int room = ui.lblL1->x() - left;
    date.setFont(FontToFit(date.font(), text, room, date.font().pixelSize()));
    date.setText(text);
    date.setGeometry(left, date.y(), room, date.height());
}

// The Japanese fonts' digits are 10 pixels wide at 16 pixels: from five digits on, the number is
// condensed into its 46 pixel box, keeping the size its count gives it, so that it does not grow
// over the "から" beside it.
void GreetingView::showLaunchNumber(const LaunchNumber &number)
{
    QLabel &count = *ui.lblCount;
    QFont font = count.font();
    if (!number.bold) {
        font.setBold(false);
        font.setPixelSize(PixelsForPoints(kFontPoints - number.pointsSmaller));
    }
    const QString text = ToQString(number.count);
    count.setFont(FontToFit(font, text, count.width(), font.pixelSize()));
    // Right-aligned ink that reaches past the advance stays inside the box too.
    count.setContentsMargins(0, 0, RightOverhang(count.font(), text), 0);
    count.move(count.x(), count.y() + number.moveDown);
    SetCaption(count, text);
    SetCaption(*ui.lblL2, ToQString(number.tail));
}

void GreetingView::showThirdLine(const ThirdLine &line)
{
    switch (line.kind) {
    case ThirdLine::Kind::Birthday:
        showBirthday(line);
        break;
    case ThirdLine::Kind::Elapsed:
        SetCaption(*ui.lblL3, ToQString(line.lead));
        SetCaption(*ui.lblLast, ToQString(line.middle));
        SetCaption(*ui.lblL4, ToQString(line.tail));
        break;
    case ThirdLine::Kind::Welcome:
        SetCaption(*ui.lblL3, ToQString(line.lead));
        ui.lblLast->hide();
        ui.lblL4->hide();
        break;
    }
}

// The name sizes itself to its text, left-aligned, and the end of the sentence follows it.
void GreetingView::showBirthday(const ThirdLine &line)
{
    QLabel &name = *ui.lblLast;
    const int oldWidth = name.width();
    SetCaption(*ui.lblL3, ToQString(line.lead));
    const QColor colour = ColourOf(line.colour);
    QPalette palette = name.palette();
    palette.setColor(QPalette::WindowText, colour);
    name.setPalette(palette);
    // A name too faint on the bubble's white keeps its colour inside a dark rim.
    if (NeedsOutlineOnWhite(colour))
        name.setGraphicsEffect(new TextOutlineEffect(OutlineColourFor(colour), &name));
    SetCaption(*ui.lblL4, ToQString(line.tail));
    name.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name.setText(ToQString(line.middle));
    name.resize(AdvanceOf(name), name.height());
    ui.lblL4->move(ui.lblL4->x() + name.width() - oldWidth, ui.lblL4->y());
}

void GreetingView::drawCharacters(const CounterTexts &texts)
{
    QImage back = LoadPicture(QStringLiteral("counter_back"));
    DrawCharacters(back, ui.imgRight->pos(), ui.imgLeft->pos(), texts.pair.right, texts.pair.left,
                   texts.message.rightImage, texts.message.leftImage);
    ui.imgBack->setPixmap(ScreenPixmap(back, m_host.devicePixelRatioF()));
    ui.imgBack->show();
}
