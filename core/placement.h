#pragma once
// Where a dialog of the settings window appears: centred over its owner, then pushed back onto
// the screen. All values are in screen pixels with the screen's top-left corner at 0,0; sizes are
// the windows' outer sizes, frame included.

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

// The top-left corner of a dialog of size dialog over owner on a screen of size screen. Each
// half-difference of the centring is truncated toward zero. A negative coordinate becomes 0; a
// dialog that would reach past the right or bottom edge is moved back so its far edge lies on it,
// which for a dialog larger than the screen gives a negative coordinate.
PlacePoint PlaceOverOwner(const PlaceRect &owner, PlaceSize dialog, PlaceSize screen);
