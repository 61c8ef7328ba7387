/*
 * Checks the arithmetic that positions dialogs and windows, using plain rectangles and sizes, so
 * no window or display is needed. Tables of worked cases cover centring over an owner, centring a
 * client together with its frame, and placing a box beside a window that must stay visible. Each
 * row's name is printed on failure, to tell which case broke.
 */
#include "core/placement.h"

#include <gtest/gtest.h>

TEST(PlaceOverOwner, CentresThenKeepsTheDialogOnTheScreen)
{
    struct Case {
        const char *name;
        PlaceRect owner;
        PlaceSize dialog;
        PlacePoint expected;
    };
    const PlaceSize screen{1024, 768};
    // Left is the owner's left plus half the difference in width: 100 + (300 - 100) / 2 = 200. For
    // -99 the half is -49, giving 51, where rounding down would give 50. The limit at 0 comes
    // before the one at the far edge, so an oversized dialog ends at 1024 - 1100 = -76.
    const Case cases[] = {
        {"centred over the owner", {100, 50, 300, 400}, {100, 200}, {200, 150}},
        {"odd differences truncate", {100, 60, 301, 403}, {100, 200}, {200, 161}},
        {"negative differences truncate toward zero", {100, 300, 101, 99}, {200, 200}, {51, 250}},
        {"negative coordinates become 0", {-300, -200, 280, 200}, {288, 238}, {0, 0}},
        {"past the right and bottom edges", {900, 700, 300, 100}, {200, 150}, {824, 618}},
        {"exactly at the far edges stays", {824, 618, 200, 150}, {200, 150}, {824, 618}},
        {"larger than the screen", {0, 0, 300, 200}, {1100, 800}, {-76, -32}},
    };
    for (const Case &c : cases) {
        const PlacePoint p = PlaceOverOwner(c.owner, c.dialog, screen);
        EXPECT_EQ(p.left, c.expected.left) << c.name;
        EXPECT_EQ(p.top, c.expected.top) << c.name;
    }
}

// The frame-inclusive centre: the greeting 416 x 96 under the frames the window managers draw.
TEST(CentreWithFrame, CentresTheClientWithItsFrame)
{
    struct Case {
        const char *name;
        PlaceRect screen;
        PlaceSize client;
        FrameExtents frame;
        PlacePoint expected;
    };
    // The frame and client are centred as one, but the result is the client's corner. With 29
    // above and 5 below, the height is 130, so the frame starts at (768 - 130) / 2 = 319 and the
    // client at 348.
    const Case cases[] = {
        {"no window manager", {0, 0, 1024, 768}, {416, 96}, {}, {304, 336}},
        {"even frame, title bar on top", {0, 0, 1024, 768}, {416, 96}, {5, 5, 29, 5}, {304, 348}},
        {"odd frame truncates", {0, 0, 1024, 768}, {416, 96}, {1, 1, 20, 1}, {304, 345}},
        {"screen not at the origin",
         {1920, 100, 1280, 1024},
         {416, 96},
         {4, 4, 24, 4},
         {2352, 574}},
        {"larger than the screen", {0, 0, 400, 90}, {416, 96}, {2, 2, 10, 2}, {-8, 1}},
    };
    for (const Case &c : cases) {
        const PlacePoint p = CentreWithFrame(c.screen, c.client, c.frame);
        EXPECT_EQ(p.left, c.expected.left) << c.name;
        EXPECT_EQ(p.top, c.expected.top) << c.name;
    }
}

// The error box beside the greeting (416 x 96, centred on a 1024 x 768 screen at 304, 336).
TEST(PlaceClearOf, BesideTheWindowWhereTheScreenHasRoom)
{
    struct Case {
        const char *name;
        PlaceRect keepClear;
        PlaceSize box;
        PlacePoint expected;
    };
    const PlaceRect screen{0, 0, 1024, 768};
    // The sides are tried in the order below, above, right, left. Below starts at 336 + 96 + 8 =
    // 440, and a box 320 high just fits, as the gap of 8 is also kept to the screen's edge. When
    // no side has room, the box goes to the screen's edge on the roomier side and may overlap the
    // window.
    const Case cases[] = {
        {"centred below", {304, 336, 416, 96}, {300, 120}, {362, 440}},
        {"exactly fits below", {304, 336, 416, 96}, {300, 760 - 440}, {362, 440}},
        {"above when it does not fit below", {304, 600, 416, 96}, {300, 120}, {362, 472}},
        {"right when neither below nor above", {100, 200, 300, 400}, {200, 300}, {408, 250}},
        {"left when the right is short", {700, 200, 300, 400}, {200, 300}, {492, 250}},
        {"centring kept on the screen", {0, 300, 100, 96}, {300, 120}, {0, 404}},
        {"at the bottom edge when more room is below", {0, 100, 1024, 400}, {300, 300}, {362, 468}},
        {"at the top edge when more room is above", {0, 300, 1024, 400}, {300, 320}, {362, 0}},
    };
    for (const Case &c : cases) {
        const PlacePoint p = PlaceClearOf(c.keepClear, c.box, screen, 8);
        EXPECT_EQ(p.left, c.expected.left) << c.name;
        EXPECT_EQ(p.top, c.expected.top) << c.name;
    }
}

TEST(PlaceClearOf, OnASecondScreen)
{
    const PlaceRect screen{1024, -200, 800, 600};
    // The screen's origin is not 0,0, so its edges must come from the rectangle. Below fits: 52 +
    // 96 + 8 = 156, and left is 1216 + (416 - 300) / 2 = 1274.
    const PlacePoint p = PlaceClearOf({1216, 52, 416, 96}, {300, 120}, screen, 8);
    EXPECT_EQ(p.left, 1274);
    EXPECT_EQ(p.top, 156);
}
