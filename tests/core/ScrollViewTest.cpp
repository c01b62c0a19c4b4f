/*
 * Tests ScrollView's whole cycle: which bars it shows, how fit clamps the offsets and lays out
 * tracks and thumbs, how presses page or grab a thumb, how drag and release move it, how wheel
 * notches turn into row or column steps, how revealY picks the least scroll, and how rowsMouse
 * routes SDL events. Most tests build a fresh ScrollView(14, 16) per case, so no state leaks
 * between cases. The rowsMouse test keeps one view across its steps, so the order of its steps
 * matters.
 */
#include "core/ScrollView.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Zero-initialises the event so only type and the two notch counts differ between cases.
SDL_MouseWheelEvent wheelOf(int x, int y) {
    SDL_MouseWheelEvent w{};
    w.type = SDL_MOUSEWHEEL;
    w.x = x;
    w.y = y;
    return w;
}

}  // namespace

TEST(ScrollView, ShowsTheBarsTheContentNeedsCountingTheRoomEachBarTakes) {
    struct Case {
        const char* what;
        int64_t contentW, contentH;
        bool horizontalBar;
        bool vertical, horizontal;
        int viewW, viewH;
    };
    // A 100 x 100 area, bars 14 thick.
    const Case cases[] = {
        {"content exactly the area", 100, 100, true, false, false, 100, 100},
        {"taller, narrow enough beside the bar", 86, 300, true, true, false, 86, 100},
        {"taller, and the bar pushes the width over", 87, 300, true, true, true, 86, 86},
        {"wider, low enough above the bar", 300, 86, true, false, true, 100, 86},
        {"wider, and the bar pushes the height over", 300, 87, true, true, true, 86, 86},
        {"both overflow", 300, 300, true, true, true, 86, 86},
        {"no horizontal bar, but its room still counts", 300, 87, false, true, false, 86, 100},
        {"no horizontal bar, content low enough", 300, 86, false, false, false, 100, 100},
        {"content past the int range", int64_t(INT_MAX) * 4, 50, true, false, true, 100, 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView view(14, 16);
        // Both flags start set, so each case can show that a bar which ends hidden drops its drag
        // while a shown bar keeps it.
        view.vbar.dragging = view.hbar.dragging = true;
        // Taking "taller, and the bar pushes the width over": 300 > 100 needs the vertical bar,
        // which leaves 86 of width. 87 > 86 then needs the horizontal bar too, which leaves 86 of
        // height.
        view.chooseBars(c.contentW, c.contentH, 100, 100, c.horizontalBar);
        EXPECT_EQ(view.vbar.visible, c.vertical);
        EXPECT_EQ(view.hbar.visible, c.horizontal);
        // Each visible bar takes its 14-pixel thickness from the given size, so 100 becomes 86.
        // With horizontalBar false, that bar's room still decides the vertical bar (87 > 86) but
        // is not taken from the height.
        EXPECT_EQ(view.viewWidth(100), c.viewW);
        EXPECT_EQ(view.viewHeight(100), c.viewH);
        // A bar that hides lets go of its thumb.
        EXPECT_EQ(view.vbar.dragging, c.vertical);
        EXPECT_EQ(view.hbar.dragging, c.horizontal);
    }
}

TEST(ScrollView, FittingClampsTheOffsetsAndPlacesTheBarsBesideTheView) {
    struct Case {
        const char* what;
        int inset;
        int startX, startY;
        int scrollX, scrollY;
        SDL_Rect vtrack, htrack;
    };
    // Area (10, 20, 100, 80), content 300 x 200: both bars, view 86 x 66.
    const Case cases[] = {
        {"offsets past the end come back", 0, 1000, 5000, 214, 134, {96, 20, 14, 66}, {10, 86, 86, 14}},
        {"negative offsets become 0", 0, -5, -1, 0, 0, {96, 20, 14, 66}, {10, 86, 86, 14}},
        {"offsets inside stay", 0, 7, 9, 7, 9, {96, 20, 14, 66}, {10, 86, 86, 14}},
        {"an inset track lies inside its strip", 1, 7, 9, 7, 9, {97, 20, 12, 66}, {10, 87, 86, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView view(14, 16, c.inset);
        view.scrollX = c.startX;
        view.scrollY = c.startY;
        // Both bars leave a 86 x 66 view, so the offsets clamp to 300 - 86 = 214 and 200 - 66 =
        // 134. The vertical track sits at 10 + 100 - 14 = 96 and the horizontal one at 20 + 80 -
        // 14 = 86. An inset of 1 narrows each track to 12 across its strip.
        view.fit(SDL_Rect{10, 20, 100, 80}, 300, 200);
        EXPECT_EQ(view.scrollX, c.scrollX);
        EXPECT_EQ(view.scrollY, c.scrollY);
        EXPECT_EQ(view.vbar.trackX, c.vtrack.x);
        EXPECT_EQ(view.vbar.trackY, c.vtrack.y);
        EXPECT_EQ(view.vbar.trackW, c.vtrack.w);
        EXPECT_EQ(view.vbar.trackH, c.vtrack.h);
        EXPECT_EQ(view.hbar.trackX, c.htrack.x);
        EXPECT_EQ(view.hbar.trackY, c.htrack.y);
        EXPECT_EQ(view.hbar.trackW, c.htrack.w);
        EXPECT_EQ(view.hbar.trackH, c.htrack.h);
        // The thumbs stand for the clamped offsets: 66 * 66 / 200 = 22 long,
        // (66 - 22) * offset / 134 down.
        EXPECT_EQ(view.vbar.thumbH, 22);
        // For offset 9, 44 * 9 / 134 is about 2.96, which rounds to 3 pixels below the track top
        // at 20.
        EXPECT_EQ(view.vbar.thumbY - 20, ScrollBar::roundHalfAway(44.0 * c.scrollY / 134));
    }
}

TEST(ScrollView, PressesOnTheBarsPageOrGrabTheThumb) {
    // Area (0, 0, 100, 100), content 50 x 1000: only the vertical bar, its
    // track (86, 0, 14, 100), thumb 16 long; offset 450 puts it at 42..57.
    struct Case {
        const char* what;
        int px, py, page;
        bool onBar, paged, grabbed;
        int scrollY;
    };
    const Case cases[] = {
        {"above the thumb pages back", 90, 10, 80, true, true, false, 370},
        {"below the thumb pages on, unclamped", 90, 90, 800, true, true, false, 1250},
        {"on the thumb grabs it", 90, 45, 80, true, false, true, 450},
        {"the thumb's bottom edge is the track", 90, 58, 80, true, true, false, 530},
        {"a page below 1 still moves", 90, 10, -5, true, true, false, 449},
        {"beside the bar nothing happens", 85, 10, 80, false, false, false, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView view(14, 16);
        view.scrollY = 450;
        // A content width of 50 fits in 86, so only the vertical bar shows. 100 * 100 / 1000 = 10
        // is raised to the 16-pixel minimum, leaving 84 pixels of travel. 84 * 450 / 900 = 42 puts
        // the thumb at 42.
        view.fit(SDL_Rect{0, 0, 100, 100}, 50, 1000);
        ASSERT_EQ(view.vbar.thumbY, 42);
        // Starting from the opposite of the expected value proves that press writes the flag in
        // every case.
        bool paged = !c.paged;
        // The thumb covers 42..57, so y 58 is bare track and pages. A press pages by the given
        // amount without clamping (450 + 800 = 1250), a page below 1 still moves one pixel (449),
        // and x 85 lies left of the track at 86.
        EXPECT_EQ(view.press(c.px, c.py, 40, c.page, paged), c.onBar);
        EXPECT_EQ(paged, c.paged);
        EXPECT_EQ(view.vbar.dragging, c.grabbed);
        EXPECT_EQ(view.scrollY, c.scrollY);
        EXPECT_EQ(view.scrollX, 0);
    }
}

TEST(ScrollView, ADraggedThumbCarriesTheOffsetUntilReleased) {
    // Track 100 long, thumb 16: 84 pixels of travel for 900 pixels of offset.
    struct Case {
        const char* what;
        int moveBy;
        int scrollY;
    };
    const Case cases[] = {
        {"half the travel", 42, 450},
        {"past the end", 500, 900},
        {"before the start", -30, 0},
        {"not moved", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView view(14, 16);
        view.fit(SDL_Rect{0, 0, 100, 100}, 50, 1000);
        bool paged = false;
        // With offset 0 the thumb covers 0..15, so y 5 grabs it.
        ASSERT_TRUE(view.press(90, 5, 0, 0, paged));
        ASSERT_TRUE(view.dragging());
        // x 300 lies far outside the bar, yet the grabbed thumb still follows y. 42 of 84 pixels
        // is 450 of 900, and moves past either end clamp to 0 or 900.
        EXPECT_TRUE(view.drag(300, 5 + c.moveBy, 50, 1000, 86, 100));
        EXPECT_EQ(view.scrollY, c.scrollY);
        EXPECT_EQ(view.scrollX, 0);  // only the grabbed bar moves
        view.release();
        EXPECT_FALSE(view.dragging());
        // Once released, drag reports nothing taken and leaves the offset alone.
        EXPECT_FALSE(view.drag(300, 80, 50, 1000, 86, 100));
        EXPECT_EQ(view.scrollY, c.scrollY);
    }
}

TEST(ScrollView, TheWheelStepsByRowsAndColumnsAndShiftTurnsItSideways) {
    struct Case {
        const char* what;
        int wheelX, wheelY;
        bool shift, shiftTurnsSideways;
        int scrollX, scrollY;  // from 1000, 1000 with rows of 20, columns of 40
    };
    const Case cases[] = {
        {"down two notches", 0, -2, false, true, 1000, 1040},
        {"up one notch", 0, 1, false, true, 1000, 980},
        {"Shift turns it sideways only", 0, -2, true, true, 1080, 1000},
        {"a sideways wheel ignores Shift", 1, 0, true, true, 960, 1000},
        {"a diagonal wheel moves both", 1, -1, false, true, 960, 1020},
        {"an owner without the Shift rule", 0, -2, true, false, 1000, 1040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView view(14, 16);
        view.scrollX = view.scrollY = 1000;
        // The modifier state is set before wheel reads it and reset right after, so later cases
        // and tests start without Shift.
        SDL_SetModState(c.shift ? KMOD_LSHIFT : KMOD_NONE);
        // Negative y scrolls down by rows of 20 (-2 gives +40). Positive x moves back by columns
        // of 40. With Shift held and shiftTurnsSideways set, a purely vertical notch becomes two
        // columns (+80).
        view.wheel(wheelOf(c.wheelX, c.wheelY), 20, 40, c.shiftTurnsSideways);
        SDL_SetModState(KMOD_NONE);
        EXPECT_EQ(view.scrollX, c.scrollX);
        EXPECT_EQ(view.scrollY, c.scrollY);
    }
    // Far steps saturate instead of wrapping around.
    ScrollView view(14, 16);
    view.scrollY = INT_MAX - 5;
    // INT_MAX - 5 plus three rows of INT_MAX stops at INT_MAX instead of wrapping.
    view.wheel(wheelOf(0, -3), INT_MAX, 40);
    EXPECT_EQ(view.scrollY, INT_MAX);
    view.scrollY = 0;
    view.wheel(wheelOf(0, 3), INT_MAX, 40);
    // Three rows up from 0 stop at INT_MIN, so the offset is left for the owner to bring back.
    EXPECT_EQ(view.scrollY, INT_MIN);  // the owner clamps to 0
}

TEST(ScrollView, RevealingARowScrollsByTheLeastThatShowsIt) {
    struct Case {
        const char* what;
        int64_t top;
        int length, viewH;
        int scrollY;  // from 100
    };
    const Case cases[] = {
        {"already inside", 120, 20, 100, 100},
        {"above the view", 40, 20, 100, 40},
        {"below the view", 250, 20, 100, 170},
        {"ends exactly at the bottom", 180, 20, 100, 100},
        {"taller than the view, from below, ends at the bottom", 250, 300, 100, 450},
        {"taller than the view, from above, starts at the top", 40, 300, 100, 40},
        {"past the int range saturates", int64_t(INT_MAX) * 2, 20, 100, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView view(14, 16);
        view.scrollY = 100;
        // The view spans 100..200. A row at 250 of length 20 ends at 270, so the offset becomes
        // 270 - 100 = 170. A row taller than the view is aligned by its end when it comes from
        // below and by its top when it comes from above.
        view.revealY(c.top, c.length, c.viewH);
        EXPECT_EQ(view.scrollY, c.scrollY);
    }
}

TEST(ScrollView, ARowViewFitsBeforePressesAndDragsAndRefitsAfterEveryMove) {
    // Area (0, 0, 100, 100), content 50 x 1000 in rows of 20: the vertical
    // bar with its 16-pixel thumb at the top.
    auto event = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else if (type == SDL_MOUSEWHEEL) {
            e.wheel.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    };
    struct Step {
        const char* what;
        SDL_Event e;
        bool taken;
        int fits, moves;
        int scrollY;
    };
    const Step steps[] = {
        {"a press off the bars is the owner's", event(SDL_MOUSEBUTTONDOWN, 10, 10), false, 1, 0, 0},
        {"a motion without a grabbed thumb is the owner's", event(SDL_MOUSEMOTION, 90, 50), false, 0, 0, 0},
        {"a press below the thumb pages a view less a row", event(SDL_MOUSEBUTTONDOWN, 90, 90), true, 1, 1, 80},
        {"the wheel steps a row, without fitting first", event(SDL_MOUSEWHEEL, 0, -1), true, 0, 1, 100},
        // Offset 100 puts the thumb at 9..24; 51 of 84 pixels is 546 of 900.
        {"a press on the thumb grabs it", event(SDL_MOUSEBUTTONDOWN, 90, 12), true, 1, 0, 100},
        {"a drag fits, moves and refits", event(SDL_MOUSEMOTION, 90, 12 + 42), true, 1, 1, 546},
        {"a release lets go", event(SDL_MOUSEBUTTONUP, 90, 54), true, 0, 0, 546},
        {"a later motion is the owner's", event(SDL_MOUSEMOTION, 90, 90), false, 0, 0, 546},
    };
    // One view serves every step, so each step begins where the previous one left the offset and
    // the grab.
    ScrollView view(14, 16);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        int fits = 0, moves = 0;
        // Rows are 20 high and columns 40 wide. A press below the thumb pages by the view less one
        // row (100 - 20 = 80), and one wheel notch steps one row.
        const bool taken = view.rowsMouse(
            s.e, 20, 40,
            [&] {
                ++fits;
                view.fit(SDL_Rect{0, 0, 100, 100}, 50, 1000);
                return ScrollView::Extent{50, 1000, view.viewWidth(100), view.viewHeight(100)};
            },
            [&] {
                ++moves;
                view.fit(SDL_Rect{0, 0, 100, 100}, 50, 1000);
            });
        EXPECT_EQ(taken, s.taken);
        EXPECT_EQ(fits, s.fits);
        EXPECT_EQ(moves, s.moves);
        EXPECT_EQ(view.scrollY, s.scrollY);
    }
}
