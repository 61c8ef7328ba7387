#pragma once
// What every form of the program shares: its fonts and the placement of a dialog over the window
// that opens it.

#include <QFont>
#include <QStringList>

class QLabel;
class QMenu;
class QRect;
class QWidget;

// The forms' proportional font at pixelSize pixels: "IPAPGothic", drawn to the metrics of
// "ＭＳ Ｐゴシック", then that font itself, then "Noto Sans CJK JP". The installed family comes
// first: a family that is not installed costs each font lookup a search through every font.
QFont FormFont(int pixelSize);
// The fixed-pitch counterpart at pixelSize pixels: "IPAGothic", then "ＭＳ ゴシック", then
// "Noto Sans Mono CJK JP".
QFont FixedFormFont(int pixelSize);
// Every family the windows ask for: the two form fonts' families, then the toolkit's own default
// families (its message boxes, menus and tool tips), "Sans Serif" and "Monospace".
QStringList FamiliesInUse();
// Gives every label of form the font font in full, keeping the label's own weight and slant
// (bold, italic). Needed once the form is built: a label with a style sheet whose font names only
// its weight (as a form file's bold does) is drawn in the toolkit's default family once shown.
void KeepFormFont(QWidget &form, const QFont &font);
// Pixels text takes when drawn in font: its advance with its ink reaching out on either side
// (bold and italic faces draw beyond the advance). Every window measures its texts with this.
int DrawnWidth(const QFont &font, const QString &text);
// Whether text drawn in font takes room pixels at most (DrawnWidth(font, text) <= room) for a
// text none of whose glyphs moves the pen backwards, as in every text the windows show. The
// advance decides when it is wider than room, or narrower by more than the ink of any of the
// font's glyphs can reach beyond it; the ink is measured only in between.
bool TextFits(const QFont &font, const QString &text, int room);
// Pixels that the ink of text in font reaches right of its advance (a bold face's emboldening).
int RightOverhang(const QFont &font, const QString &text);
// The smallest size FontToFit makes a text, in pixels.
constexpr int kReadablePixels = 8;
// The fitting rule of every window: font condensed (QFont::setStretch) and, when that is not
// enough, made smaller, just enough that text is drawn (DrawnWidth) within room pixels; font
// itself when the text fits already. Condensing goes down to 85 % first, then the size steps down
// to smallestPixels (a font already at or below it keeps its size), then condensing goes on to
// 60 %; only a text that still does not fit is condensed further, so that it never leaves its box
// and is never cut.
QFont FontToFit(QFont font, const QString &text, int room, int smallestPixels = kReadablePixels);
// Pixels from the top of font's em box to its baseline: its typographic ascender (the OS/2 table's)
// in proportion to its em; its ascent when it names none. The Japanese fonts draw their characters
// within the em box (0.88 em above the baseline, 0.12 em below); the line of "IPAPGothic" starts at
// the em box's top and is 1.08 em high, the line of "Noto Sans CJK JP" reaches 1.16 em above the
// baseline and 0.29 em below it.
int EmAscent(const QFont &font);
// Places label's one line of text in box, a place of one em designed for it (in the coordinates
// of label's parent): the text's em box starts at box's top, so that its characters are drawn
// where the form's font draws them whatever font is chosen, and the label reaches from the line's
// ascent above the baseline to its descent below it or box's bottom, whichever is lower, so that
// nothing of the text is cut; box's left edge and width stay. The label's vertical alignment
// becomes top.
void PlaceLine(QLabel &label, const QRect &box);
// Draws menu's checkable items with a mark only while they are checked, as the classic menus do;
// an unchecked item looks like an item that cannot be checked (the toolkit's own styles draw an
// empty box before it).
void MarkCheckedItemsOnly(QMenu &menu);
// Centres dialog over owner on owner's screen and keeps it on that screen (PlaceOverOwner).
// Called before the dialog is shown, when its frame is not known yet: it is taken to be as thick
// as the owner's.
void PlaceDialogOverOwner(QWidget &dialog, const QWidget &owner);
