#pragma once
// Sprite composition. A character frame is a pair of 54 x 86 pictures from the image store
// (imagestore.h): the data frame (the figure in colour, pure white outside it) and the mask frame
// (the figure black, white outside). BlitSprite lays such a pair over any background so that the
// background stays exact outside the figure and the data shows inside it; MirrorFrame reflects a
// frame for the character on the right-hand speaker's place; DrawCharacters composes both
// characters of the greeting window into its background picture. ScreenPixmap hands any of the
// program's pictures to a screen of higher pixel density without blurring it.

#include <QImage>
#include <QPixmap>
#include <QPoint>

enum class FrameKind { Data, Mask };

// Frame i of character n from frmData's list "imlData<n>" or "imlMask<n>": a 54 x 86 image in
// Format_RGB32. Requires frmData; returns a null image when n is no character index or i outside
// the list's frames.
QImage GetFrame(FrameKind kind, int n, int i);

// The source reflected left to right, the same size, made by one-pixel-wide column copies.
QImage MirrorFrame(const QImage &source);

// Lays a sprite over target with its top-left corner at (x, y): first every target pixel under
// the mask becomes mask AND NOT target, then every pixel under the data becomes data XOR that.
// Where mask and data are white the target keeps its colour; where the mask is black the data
// shows. target must be Format_RGB32; parts outside it are clipped. A null mask or data draws
// nothing.
void BlitSprite(QImage &target, int x, int y, const QImage &mask, const QImage &data);

// The greeting window's two characters: the left character's frame leftImage as stored at
// leftPlace, and the right character's frame rightImage mirrored at rightPlace, composed into
// back (converted to Format_RGB32 first). right and left are character indices, the frame
// indices come from the characters' frame rows.
void DrawCharacters(QImage &back, QPoint rightPlace, QPoint leftPlace, int right, int left,
                    int rightImage, int leftImage);

// The picture for a screen of the given device pixel ratio (device pixels per logical pixel,
// > 0): scaled by nearest neighbour to the device pixels it covers, with that ratio set, so that
// it is drawn without further scaling. At a whole ratio every picture pixel becomes ratio x ratio
// identical device pixels; at a fractional one, picture pixels are 1 or 2 device pixels wide,
// never blended. A null picture gives a null pixmap.
QPixmap ScreenPixmap(const QImage &picture, qreal ratio);
