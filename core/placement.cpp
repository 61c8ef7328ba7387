/*
 * Computes window positions from plain rectangles and sizes, one axis at a time. Positions start
 * from centring, and where a box must stay on the screen it is then shifted back. PlaceClearOf
 * tries the four sides of a rectangle in turn and accepts an overlap only when none has room.
 */
#include "core/placement.h"

namespace {

// One axis: centre, then keep on the screen.
int PlaceAxis(int ownerStart, int ownerExtent, int dialogExtent, int screenExtent)
{
    // An owner at 10 and 100 wide with a dialog 300 wide gives 10 - 100 = -90, which then becomes
    // 0.
    int start = ownerStart + (ownerExtent - dialogExtent) / 2;
    if (start < 0)
        start = 0;
    if (start + dialogExtent > screenExtent)
        start = screenExtent - dialogExtent;
    return start;
}

// One axis: start, kept between screenStart and screenEnd (the start wins when both cannot hold).
int KeepOn(int start, int extent, int screenStart, int screenEnd)
{
    if (start + extent > screenEnd)
        start = screenEnd - extent;
    if (start < screenStart)
        start = screenStart;
    return start;
}

} // namespace

PlacePoint PlaceOverOwner(const PlaceRect &owner, PlaceSize dialog, PlaceSize screen)
{
    return {PlaceAxis(owner.left, owner.width, dialog.width, screen.width),
            PlaceAxis(owner.top, owner.height, dialog.height, screen.height)};
}

PlacePoint CentreWithFrame(const PlaceRect &screen, PlaceSize client, const FrameExtents &frame)
{
    const int outerWidth = client.width + frame.left + frame.right;
    const int outerHeight = client.height + frame.top + frame.bottom;
    // The frame's left and top are added because the result is the client area's corner. A client
    // 400 wide with 10 of frame on either side, on a screen 1000 wide from 0, lands at 290 + 10 =
    // 300.
    return {screen.left + (screen.width - outerWidth) / 2 + frame.left,
            screen.top + (screen.height - outerHeight) / 2 + frame.top};
}

PlacePoint PlaceClearOf(const PlaceRect &keepClear, PlaceSize box, const PlaceRect &screen, int gap)
{
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    const int keepRight = keepClear.left + keepClear.width;
    const int keepBottom = keepClear.top + keepClear.height;
    const int centredLeft = KeepOn(keepClear.left + (keepClear.width - box.width) / 2, box.width,
                                   screen.left, screenRight);
    const int levelTop = KeepOn(keepClear.top + (keepClear.height - box.height) / 2, box.height,
                                screen.top, screenBottom);

    const int below = keepBottom + gap;
    if (below + box.height <= screenBottom)
        return {centredLeft, below};
    const int above = keepClear.top - gap - box.height;
    if (above >= screen.top)
        return {centredLeft, above};
    const int right = keepRight + gap;
    if (right + box.width <= screenRight)
        return {right, levelTop};
    const int left = keepClear.left - gap - box.width;
    if (left >= screen.left)
        return {left, levelTop};
    // No side has room, so the roomier of below and above is taken, below on a tie. On a screen
    // from 0 to 600, with keepClear from 100 to 500, a box 150 high and a gap of 10, below is 510
    // and KeepOn pulls it up to 450, over keepClear.
    if (screenBottom - keepBottom >= keepClear.top - screen.top)
        return {centredLeft, KeepOn(below, box.height, screen.top, screenBottom)};
    return {centredLeft, KeepOn(above, box.height, screen.top, screenBottom)};
}
