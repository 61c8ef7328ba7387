#pragma once
// The things the characters hold (tray, order pad, book, cat, ...) and the small decorations of a
// pose (notes, stars). Coordinates are those of a figure whose crown is at row 0; `lift` moves a
// prop down with her hands.

#include "figure.h"
#include "pixelart.h"

// Props that lie behind the whole figure (the parasol's canopy).
void PropsBehind(Canvas &canvas, Pose pose, int lift);
// Props that the hands hold from the front, drawn before the arms.
void PropsUnderHands(Canvas &canvas, Pose pose, int lift);
// Props drawn over the hands (a pen, a cup) and pose decorations.
void PropsInHands(Canvas &canvas, Pose pose, int lift);

// A small bow (sailor scarf, dress bow), 6 x 5 pixels with its top-left corner at x, y.
void StampBow(Canvas &canvas, int x, int y, QColor colour);
