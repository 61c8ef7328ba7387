#pragma once
// What every form of the program shares: its fonts and the placement of a dialog over the window
// that opens it.

#include <QFont>

class QWidget;

// "ＭＳ Ｐゴシック" at pixelSize pixels, or the fonts drawn to its metrics where it is not
// installed ("IPAPGothic", then "Noto Sans CJK JP").
QFont FormFont(int pixelSize);
// The fixed-pitch "ＭＳ ゴシック" at pixelSize pixels, or its stand-ins.
QFont FixedFormFont(int pixelSize);
// Centres dialog over owner on owner's screen and keeps it on that screen (PlaceOverOwner).
// Called before the dialog is shown, when its frame is not known yet: it is taken to be as thick
// as the owner's.
void PlaceDialogOverOwner(QWidget &dialog, const QWidget &owner);
