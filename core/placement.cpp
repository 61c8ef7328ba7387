#include "core/placement.h"

namespace {

// One axis: centre, then keep on the screen.
int placeAxis(int ownerStart, int ownerExtent, int dialogExtent, int screenExtent)
{
    int start = ownerStart + (ownerExtent - dialogExtent) / 2;
    if (start < 0)
        start = 0;
    if (start + dialogExtent > screenExtent)
        start = screenExtent - dialogExtent;
    return start;
}

} // namespace

PlacePoint PlaceOverOwner(const PlaceRect &owner, PlaceSize dialog, PlaceSize screen)
{
    return {placeAxis(owner.left, owner.width, dialog.width, screen.width),
            placeAxis(owner.top, owner.height, dialog.height, screen.height)};
}

PlacePoint CentreWithFrame(const PlaceRect &screen, PlaceSize client, const FrameExtents &frame)
{
    const int outerWidth = client.width + frame.left + frame.right;
    const int outerHeight = client.height + frame.top + frame.bottom;
    return {screen.left + (screen.width - outerWidth) / 2 + frame.left,
            screen.top + (screen.height - outerHeight) / 2 + frame.top};
}
