#pragma once
// Where the windows appear. A dialog of the settings window: centred over its owner, then pushed
// back onto the screen, in screen pixels with the screen's top-left corner at 0,0 and the windows'
// outer sizes, frame included. A main window: centred on the screen with the frame the window
// manager adds around it. A box that reports for a window: beside it, without covering it.

struct PlaceRect {
    int left;
    int top;
    int width;
    int height;
};

struct PlaceSize {
    int width;
    int height;
};

struct PlacePoint {
    int left;
    int top;
};

// The top-left corner of a dialog of size dialog over owner on a screen of size screen, its
// top-left corner at 0,0. Each
// half-difference of the centring is truncated toward zero. A negative coordinate becomes 0; a
// dialog that would reach past the right or bottom edge is moved back so its far edge lies on it,
// which for a dialog larger than the screen gives a negative coordinate.
PlacePoint PlaceOverOwner(const PlaceRect &owner, PlaceSize dialog, PlaceSize screen);

// The frame a window manager draws around a window's client area, in pixels on each side; all 0
// where no window manager frames the window.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The top-left corner of the client area of size client such that the client with its frame is
// centred on screen (a rectangle in the same pixels as the result). Each half-difference is
// truncated toward zero; a window larger than the screen reaches past it equally on both sides.
PlacePoint CentreWithFrame(const PlaceRect &screen, PlaceSize client, const FrameExtents &frame);

// The top-left corner of a box of size box beside keepClear (a window it must not cover) on
// screen, gap pixels apart, all in one coordinate system: centred below it when the screen has
// room there, else centred above it, else level with it on its right, else on its left; kept on
// the screen along the other axis. When the screen has room on no side, the box lies at the
// screen's edge below or above keepClear, whichever leaves more room, and covers no more of it
// than the screen makes it.
PlacePoint PlaceClearOf(const PlaceRect &keepClear, PlaceSize box, const PlaceRect &screen,
                        int gap);
