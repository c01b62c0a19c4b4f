/*
 * Exercises GuiListCtrl, a scrolling list of text rows with a vertical and a horizontal bar,
 * through the GuiTest fixture. Each test calls start(), builds lists with makeList, feeds them
 * items and synthetic wheel, button and motion events through dispatch or click, then reads the
 * widget's public state (scrollX, scrollY, selected, vbar, hbar) or sampled pixels. Lists without
 * a font use rows of 20 px, and with the 13 px font the rows are also 20, so the same arithmetic
 * serves both. The font is opened lazily per test and closed in TearDown before the fixture's own
 * teardown. Editing tests also listen on selectionChanged and compare the cached widest text with
 * a full re-measure.
 */
#include "common/GuiTestFixture.h"
#include "lists/GuiListCtrl.h"
#include "lists/TextWidthCache.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Background handed to every list made here; the other three are the colours the pixel checks
// expect for a selected row, a bar's track and a bar's thumb.
constexpr SDL_Color kBackground{250, 250, 240, 255};
constexpr SDL_Color kSelection{0, 120, 215, 255};
constexpr SDL_Color kTrack{230, 230, 230, 255};
constexpr SDL_Color kThumb{160, 160, 160, 255};

// Fixture adding one lazily opened font and small helpers for building, filling and measuring
// lists on top of GuiTest.
class ListCtrlTest : public GuiTest {
protected:
    // The engine shuts SDL_ttf down, so the font goes first; the widgets
    // holding it draw no more.
    void TearDown() override {
        if (font13) TTF_CloseFont(font13);
        // Cleared so rows20Font would open a new font rather than hand back the closed handle.
        font13 = nullptr;
        GuiTest::TearDown();
    }

    // Vera at 13 px has a line skip of 16, so rows are 20 px high with a font.
    TTF_Font* rows20Font() {
        // Opened on first use only, so tests that never ask for a font load none; the result may
        // be null, which is why callers assert on it.
        if (!font13) font13 = GuiEngine::loadFont(13);
        return font13;
    }

    GuiListCtrl* makeList(int x, int y, int w, int h, TTF_Font* font) {
        // Every list from here gets id 5, a null parent pointer and kBackground; a null font gives
        // the 20 px rows the tests compute with. The new list goes through the fixture's add,
        // which returns it, so the test keeps a typed pointer.
        return add(new GuiListCtrl(nullptr, 5, x, y, w, h, kBackground, font));
    }

    static void fill(GuiListCtrl* list, int count) {
        // Ids are all -1 and texts run "Eintrag 0", "Eintrag 1", and so on, so a text lookup such
        // as setValue("Eintrag 10000") names one row by its index.
        for (int i = 0; i < count; ++i) list->addItem(-1, "Eintrag " + std::to_string(i));
    }

    static int measured(TTF_Font* font, const std::string& text) {
        // Measures with SDL_ttf directly, not through the widget, so it is an independent
        // reference for contentWidth; the height is discarded and the width stays 0 if the call
        // fails.
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }

    TTF_Font* font13 = nullptr;
};

}  // namespace

TEST_F(ListCtrlTest, LargestScrollOffsetOfTenThousandAndOneRows) {
    start();
    GuiListCtrl* plain = makeList(0, 0, 150, 200, nullptr);  // rows of 20 without a font
    fill(plain, 10001);
    dispatch(wheel(10, 10, -1000000));
    // 10001 rows of 20 px make 200020 px of content; a wheel of -1000000 notches scrolls down far
    // past the end, so scrollY must stop at 200020 - 200 = 199820.
    EXPECT_EQ(plain->rowHeight, 20);
    EXPECT_FALSE(plain->hbar.visible);
    EXPECT_EQ(plain->scrollY, 10001 * 20 - 200);

    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    GuiListCtrl* wide = makeList(160, 0, 150, 200, font);
    fill(wide, 10000);
    // This last text brings up the horizontal bar (asserted below), which takes 14 px off the view
    // height, so the largest offset becomes 200020 - 186 = 199834.
    wide->addItem(-1, "Eintrag LAST, und dieser ist breiter als die Liste");
    dispatch(wheel(200, 10, -1000000));
    EXPECT_EQ(wide->rowHeight, 20);
    EXPECT_TRUE(wide->hbar.visible);
    EXPECT_EQ(wide->scrollY, 10001 * 20 - 186);
    // Dragging the thumb to the far end reaches the same offset.
    wide->scrollToTop();
    // Starting from the top puts the thumb at its first position, so a drag 1000 px down carries
    // it past the track's end and tests the clamp on the drag path as well as on the wheel's.
    const int thumbY = wide->vbar.thumbY;
    dispatch(button(SDL_MOUSEBUTTONDOWN, wide->vbar.thumbX + 2, thumbY + 2));
    dispatch(motion(wide->vbar.thumbX + 2, thumbY + 1000));
    dispatch(button(SDL_MOUSEBUTTONUP, wide->vbar.thumbX + 2, thumbY + 1000));
    EXPECT_EQ(wide->scrollY, 10001 * 20 - 186);
}

TEST_F(ListCtrlTest, SetValueGetValueAndSelection) {
    start();
    GuiListCtrl* list = makeList(0, 0, 150, 100, nullptr);
    list->addItem(1, "eins");
    list->addItem(2, "zwei");
    list->addItem(3, "eins");
    std::string value = "x";
    // Without a selection getValue still succeeds and overwrites the output with an empty string
    // instead of leaving "x".
    EXPECT_TRUE(list->getValue(value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(list->selectedId(), -1);

    // Matching is exact: "eins" takes the first of rows 0 and 2, and a failed lookup, including
    // "Eins" with another case, leaves the selection where it was.
    EXPECT_TRUE(list->setValue("eins"));
    EXPECT_EQ(list->selected, 0);  // the first of two equal texts
    EXPECT_FALSE(list->setValue("drei"));
    EXPECT_EQ(list->selected, 0);
    EXPECT_FALSE(list->setValue("Eins"));
    EXPECT_TRUE(list->setValue("zwei"));
    EXPECT_EQ(list->selectedId(), 2);
    list->getValue(value);
    EXPECT_EQ(value, "zwei");
    // An empty string is accepted and clears the selection instead of searching for an empty text.
    EXPECT_TRUE(list->setValue(""));
    EXPECT_EQ(list->selected, -1);

    list->setSelection(2);
    EXPECT_EQ(list->selectedId(), 3);
    // Every out-of-range index tried, negative, one past the end and INT_MAX, clears the selection
    // rather than being ignored or clamped.
    for (int bad : {-1, 3, INT_MAX}) {
        list->setSelection(bad);
        EXPECT_EQ(list->selected, -1) << bad;
    }
    EXPECT_EQ(list->itemAt(3), nullptr);
    EXPECT_EQ(list->itemAt(-1), nullptr);
    list->setSelection(1);
    // clear drops items, selection and content height together.
    list->clear();
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->selectedItem(), nullptr);
    EXPECT_EQ(list->contentHeight(), 0);
}

TEST_F(ListCtrlTest, SelectionScrollsIntoView) {
    start();
    GuiListCtrl* list = makeList(0, 0, 150, 200, nullptr);
    fill(list, 10001);
    list->setSelection(5000);  // below the view: its bottom lands on the view's bottom
    // Row 5000 ends at 5001 x 20 = 100020, so the offset is 100020 - 200 = 99820.
    EXPECT_EQ(list->scrollY, 5001 * 20 - 200);
    list->setSelection(3);  // above the view: its top lands on the view's top
    // Row 3 starts at 60; row 5 then spans 100 to 120, inside the view from 60 to 260, so the next
    // call leaves the offset alone.
    EXPECT_EQ(list->scrollY, 60);
    list->setSelection(5);  // already visible: nothing moves
    EXPECT_EQ(list->scrollY, 60);
    // setValue scrolls like setSelection: the last of 10001 rows brings the view to its largest
    // offset.
    EXPECT_TRUE(list->setValue("Eintrag 10000"));
    EXPECT_EQ(list->scrollY, 10001 * 20 - 200);
}

TEST_F(ListCtrlTest, WheelScrollsByRowsAndClamps) {
    start();
    GuiListCtrl* list = makeList(0, 0, 150, 200, nullptr);
    fill(list, 100);
    struct Step {
        int dy, scrollY;
    };
    // A positive dy scrolls up and a negative one down, 20 px (one row) per notch: from 0, +1
    // stays at 0, -1 gives 20, -3 gives 80, +2 gives 40. INT_MIN and INT_MAX must land exactly on
    // the limits, 100 x 20 - 200 = 1800 and 0.
    const Step steps[] = {{1, 0}, {-1, 20}, {-3, 80}, {2, 40}, {INT_MIN, 100 * 20 - 200}, {INT_MAX, 0}};
    for (const Step& s : steps) {
        dispatch(wheel(20, 20, s.dy));
        EXPECT_EQ(list->scrollY, s.scrollY) << s.dy;
    }
}

TEST_F(ListCtrlTest, ShiftTurnsTheWheelSideways) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    GuiListCtrl* list = makeList(0, 0, 100, 100, font);
    fill(list, 50);
    // Sixty W's give horizontal scrolling room in the 100 px view; two plain notches down move
    // only scrollY, by 2 x 20.
    list->addItem(-1, std::string(60, 'W'));
    dispatch(wheel(20, 20, -2));
    EXPECT_EQ(list->scrollY, 40);
    EXPECT_EQ(list->scrollX, 0);

    // The modifier state is global to SDL, so it is reset right after the event to keep later
    // events unshifted.
    SDL_SetModState(KMOD_LSHIFT);
    dispatch(wheel(20, 20, -2));
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(list->scrollY, 40);
    // With shift the same two notches move sideways by 40 px each, 80 in all, and leave scrollY at
    // 40.
    EXPECT_EQ(list->scrollX, 80);

    SDL_Event sideways = wheel(20, 20, 0);
    // A native horizontal wheel of +1 moves scrollX back by one 40 px step, from 80 to 40.
    sideways.wheel.x = 1;
    dispatch(sideways);
    EXPECT_EQ(list->scrollX, 40);
}

TEST_F(ListCtrlTest, PressesSelectRowsAndPageTheBars) {
    start();
    GuiListCtrl* list = makeList(10, 10, 150, 200, nullptr);
    fill(list, 100);
    // The list sits at y 10, so y 55 is 45 px into it and 45 / 20 gives row 2; the press also
    // gives the list focus.
    click(20, 10 + 45);  // third row
    EXPECT_EQ(list->selected, 2);
    EXPECT_TRUE(list->hasFocus);

    // Track below the thumb: one page of view height - row height.
    const int barX = list->vbar.trackX + 3;
    // y 190 is below the thumb, which is at the top: one page of 200 - 20 = 180 px down, and a
    // press on the bar leaves the selection as it was.
    click(barX, 10 + 190);
    EXPECT_EQ(list->scrollY, 180);
    EXPECT_EQ(list->selected, 2);
    // Above the thumb now, a page back up from 180 reaches 0.
    click(barX, 12);  // above the thumb
    EXPECT_EQ(list->scrollY, 0);

    // Thumb drag through the window's capture.
    const int grabY = list->vbar.thumbY + 5;
    dispatch(button(SDL_MOUSEBUTTONDOWN, barX, grabY));
    // The press on the thumb starts a drag, so the following motion scrolls even though it is a
    // separate event.
    EXPECT_TRUE(list->vbar.dragging);
    dispatch(motion(barX, grabY + 50));
    const int room = list->vbar.trackH - list->vbar.thumbH;
    // Thumb travel maps linearly to the offset: the 50 px moved over room px of free track scale
    // to the largest offset 1800, rounded half away from zero.
    EXPECT_EQ(list->scrollY, ScrollBar::roundHalfAway((100.0 * 20 - 200) * 50 / room));
    dispatch(button(SDL_MOUSEBUTTONUP, barX, grabY + 50));
    // After the button is released, motion no longer scrolls, so the offset stays at after.
    const int after = list->scrollY;
    dispatch(motion(barX, grabY + 120));
    EXPECT_EQ(list->scrollY, after);
}

TEST_F(ListCtrlTest, PressBelowTheLastRowChangesNothing) {
    start();
    GuiListCtrl* list = makeList(10, 10, 150, 200, nullptr);
    fill(list, 3);
    // y 25 is 15 px into the list at y 10, which is row 0.
    click(20, 25);
    ASSERT_EQ(list->selected, 0);
    // Three rows fill 0 to 60 locally; y 61 lies below them, so the press selects nothing and row
    // 0 stays selected.
    click(20, 10 + 61);  // just below row 2
    EXPECT_EQ(list->selected, 0);
    // rowAt takes window coordinates: local 59 is still row 2, while x 160, one past the right
    // edge at 10 + 150, and x 9, one left of the list, both give -1.
    EXPECT_EQ(list->rowAt(20, 10 + 59), 2);
    EXPECT_EQ(list->rowAt(10 + 150, 20), -1);  // right edge
    EXPECT_EQ(list->rowAt(9, 20), -1);
}

TEST_F(ListCtrlTest, EmptyListDrawsOnlyItsBackground) {
    start();
    GuiListCtrl* list = makeList(10, 10, 100, 80, rows20Font());
    // Probes near the top-left corner, the middle, and the right and bottom edges where bars would
    // sit.
    const SDL_Point probes[] = {{12, 12}, {60, 50}, {108, 50}, {60, 88}, {108, 88}};
    for (const SDL_Point& p : probes) EXPECT_TRUE(sameColor(pixelAt(p.x, p.y), kBackground)) << p.x << "," << p.y;
    EXPECT_FALSE(list->vbar.visible);
    EXPECT_FALSE(list->hbar.visible);
}

TEST_F(ListCtrlTest, DrawsSelectionAndBarsInsideTheView) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    GuiListCtrl* list = makeList(10, 10, 100, 100, font);
    list->addItem(-1, "kurz");
    // One frame is drawn with the single short text, which needs no horizontal bar.
    frames(1);
    EXPECT_FALSE(list->hbar.visible);
    list->addItem(-1, std::string(40, 'W'));  // wider than the view
    fill(list, 2);
    // y 103 is 93 px into the list, inside the 14 px horizontal bar strip from 86 to 100, where
    // either the track or the thumb may lie.
    const SDL_Color below = pixelAt(60, 10 + 93);
    EXPECT_TRUE(sameColor(below, kTrack) || sameColor(below, kThumb)) << below;
    EXPECT_TRUE(list->hbar.visible);
    EXPECT_FALSE(list->vbar.visible);  // four rows of 20 still fit above the bar

    list->addItem(-1, "unten");
    // Five rows make 100 px, more than the 86 left above the horizontal bar, so the vertical bar
    // appears; selecting the last row puts its bottom on the view's bottom: 100 - 86 = 14.
    list->setSelection(4);
    EXPECT_EQ(list->scrollY, 5 * 20 - 86);
    const int px = 10 + 82;  // right of every short text, left of the vertical bar
    // Row 4's top in window coordinates: the pixel just inside is selection colour and the one
    // just above, in row 3, is background; px 92 is 82 into the list, left of the vertical bar at
    // 86.
    const int rowTop = 10 + 4 * 20 - list->scrollY;
    EXPECT_TRUE(sameColor(pixelAt(px, rowTop + 1), kSelection));
    EXPECT_TRUE(sameColor(pixelAt(px, rowTop - 1), kBackground));

    // Scrolled back, the selected row is cut off by the horizontal bar.
    dispatch(wheel(30, 30, 1));
    // One notch up returns to 0; row 4 now spans 80 to 100 locally, but only 80 to 86 is above the
    // bar.
    EXPECT_EQ(list->scrollY, 0);
    // Local 84, inside that visible slice, still shows the selection, while local 88 already
    // belongs to the bar.
    EXPECT_TRUE(sameColor(pixelAt(px, 10 + 84), kSelection));
    const SDL_Color bar = pixelAt(px, 10 + 88);
    EXPECT_TRUE(sameColor(bar, kTrack) || sameColor(bar, kThumb)) << bar;

    // Moving the selection to row 0 repaints both places: the slice of row 4 turns back to
    // background and local 5, in row 0, turns selection colour.
    list->setSelection(0);
    EXPECT_TRUE(sameColor(pixelAt(px, 10 + 84), kBackground));
    EXPECT_TRUE(sameColor(pixelAt(px, 10 + 5), kSelection));
}

TEST_F(ListCtrlTest, BothBarsAndTheCorner) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    GuiListCtrl* list = makeList(10, 10, 100, 100, font);
    fill(list, 20);
    list->addItem(-1, std::string(40, 'W'));
    // The sampled pixel is discarded; the call is there for the drawing it does, after which the
    // bars' geometry is read.
    pixelAt(0, 0);
    ASSERT_TRUE(list->vbar.visible);
    ASSERT_TRUE(list->hbar.visible);
    // Each track gives up the other bar's 14 px at the corner: 100 - 14 = 86.
    EXPECT_EQ(list->vbar.trackH, 86);
    EXPECT_EQ(list->hbar.trackW, 86);
    // The corner square, local 86 to 100 in both directions, is filled with the track colour.
    EXPECT_TRUE(sameColor(pixelAt(10 + 93, 10 + 93), kTrack));  // corner
    EXPECT_TRUE(sameColor(pixelAt(10 + 90, 10 + 3), kThumb));   // vertical thumb at the top
    EXPECT_TRUE(sameColor(pixelAt(10 + 3, 10 + 90), kThumb));   // horizontal thumb at the left
}

TEST_F(ListCtrlTest, TwoPassVisibility) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    // Width of the one wide text; each list width below is chosen relative to it and to the 14 px
    // of a bar.
    const int textW = measured(font, std::string(8, 'W'));
    struct Case {
        const char* what;
        int rows, w;
        bool v, h;
    };
    // The view is 100 px high with 20 px rows, so five rows fit exactly and six do not. A width of
    // textW + 1 holds the text only without the vertical bar, textW + 14 still leaves textW beside
    // the bar, and textW - 1 always needs the horizontal bar, which leaves 86 px: room for four
    // rows but not five.
    const Case cases[] = {
        {"fits", 4, textW + 1, false, false},
        {"exactly as high as the view", 5, textW + 1, false, false},
        {"too high: the vertical bar makes it too narrow", 6, textW + 1, true, true},
        {"too high, still wide enough", 6, textW + 14, true, false},
        {"too wide: the horizontal bar makes it too high", 5, textW - 1, true, true},
        {"too wide, still low enough", 4, textW - 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built on the stack and never added through the fixture; updateBars is called directly,
        // so visibility comes from layout alone, with no drawing.
        GuiListCtrl list(nullptr, 1, 0, 0, c.w, 100, kBackground, font);
        // c.rows - 1 short rows first, then the wide one, so c.rows counts it too.
        for (int i = 1; i < c.rows; ++i) list.addItem(i, "i");
        list.addItem(0, std::string(8, 'W'));
        list.updateBars();
        EXPECT_EQ(list.vbar.visible, c.v);
        EXPECT_EQ(list.hbar.visible, c.h);
    }
}

TEST_F(ListCtrlTest, IncrementalWidestTextEqualsFullMeasurement) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    // Texts include an empty one, accented ones and one beginning with escaped bytes, and they
    // come in mixed order, so the widest can arrive early or late.
    const std::string texts[] = {"a", "Eintrag 7", "", "WWWWWWWWWWWWWWWWWWWWWW", "iiii",
                                 "Größe ändern", "\xff\xfe kaputt", "Eintrag LAST", "WW"};
    GuiListCtrl* kept = makeList(10, 10, 120, 100, font);
    // kept tracks the widest text as items arrive; remeasured is brought up to date only by
    // updateFont, so the two must agree on width, bars and offsets.
    GuiListCtrl* remeasured = makeList(140, 10, 120, 100, font);
    for (int round = 0; round < 2; ++round) {
        int widest = 0;
        for (const std::string& t : texts) {
            kept->addItem(-1, t);
            remeasured->addItem(-1, t);
            // The expected width is the running maximum of independent measurements, checked after
            // each add.
            widest = std::max(widest, measured(font, t));
            EXPECT_EQ(kept->contentWidth(), widest) << t;
        }
        remeasured->updateFont();  // measures every item again
        ASSERT_EQ(remeasured->contentWidth(), widest);
        // Same bars and offsets after the same scrolling.
        dispatch(wheel(30, 30, -2));
        dispatch(wheel(150, 30, -2));
        SDL_SetModState(KMOD_LSHIFT);
        dispatch(wheel(30, 30, -3));
        dispatch(wheel(150, 30, -3));
        SDL_SetModState(KMOD_NONE);
        EXPECT_EQ(kept->scrollX, remeasured->scrollX);
        EXPECT_EQ(kept->scrollY, remeasured->scrollY);
        // Thumb x is compared relative to each list's own x because the lists sit at different
        // places.
        EXPECT_EQ(kept->hbar.thumbX - kept->x, remeasured->hbar.thumbX - remeasured->x);
        EXPECT_EQ(kept->hbar.thumbW, remeasured->hbar.thumbW);
        EXPECT_EQ(kept->vbar.thumbY, remeasured->vbar.thumbY);
        // The second round starts from cleared lists, so the widest text must be forgotten and
        // found again from zero.
        kept->clear();
        remeasured->clear();
        EXPECT_EQ(kept->contentWidth(), 0);
    }
}

TEST_F(ListCtrlTest, HorizontalThumbDragUsesTheWidestText) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    GuiListCtrl* list = makeList(10, 10, 100, 60, font);
    // With a single 20 px row in a 60 px view there is no vertical bar, so the whole 100 px is the
    // view width.
    const std::string wide(30, 'W');
    list->addItem(-1, wide);
    pixelAt(0, 0);
    ASSERT_TRUE(list->hbar.visible);
    const int contentW = measured(font, wide);
    const int grabX = list->hbar.thumbX + 2, barY = list->hbar.trackY + 5;
    dispatch(button(SDL_MOUSEBUTTONDOWN, grabX, barY));
    dispatch(motion(grabX + 500, barY));
    // Dragging far past the end clamps to contentW - 100, the widest text's width less the view.
    EXPECT_EQ(list->scrollX, contentW - 100);
    dispatch(button(SDL_MOUSEBUTTONUP, grabX + 500, barY));
    EXPECT_FALSE(list->hbar.dragging);
    // A page to the left is the view width less 40.
    click(list->hbar.trackX + 1, barY);
    // Pressing at the track's left end pages 100 - 40 = 60 px to the left, floored at 0.
    EXPECT_EQ(list->scrollX, std::max(0, contentW - 100 - 60));
}

TEST_F(ListCtrlTest, TextScrolledSidewaysStaysInsideTheList) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    // The list starts at x 60; x 20 to 59 to its left are window background, so any text drawn
    // outside the list's clip would show there.
    GuiListCtrl* list = makeList(60, 10, 100, 60, font);
    list->addItem(-1, std::string(30, 'W'));
    SDL_SetModState(KMOD_LSHIFT);
    dispatch(wheel(80, 20, -1));
    SDL_SetModState(KMOD_NONE);
    // One shifted notch moves the text 40 px to the left, so its first 40 px would fall outside
    // the list if not clipped.
    ASSERT_EQ(list->scrollX, 40);
    const SDL_Color windowBg{200, 200, 200, 255};
    // Through the window's texture cache, and drawn directly as on a
    // software renderer, where only the list's own clip holds the text.
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "direct");
        // Both flags are set before each pass, and invalidate makes the list draw again under the
        // chosen path.
        root->rendererChecked = true;
        root->cacheAllowed = cached;
        list->invalidate();
        for (int px = 20; px < 60; ++px)
            for (int py = 10; py < 30; ++py)
                ASSERT_TRUE(sameColor(pixelAt(px, py), windowBg)) << px << "," << py;
        bool textShown = false;
        // x 62 is just inside the list's left edge; some non-background pixel there shows the text
        // was drawn and not cut away entirely.
        for (int py = 10; py < 30; ++py) textShown |= !sameColor(pixelAt(62, py), kBackground);
        EXPECT_TRUE(textShown);
    }
}

TEST_F(ListCtrlTest, RowsAreItemsByIndexOrLast) {
    start();
    GuiListCtrl* list = makeList(10, 20, 150, 200, nullptr);  // rows of 20, a vertical bar
    list->name = "list";
    fill(list, 50);
    SDL_Rect rc{};
    // Fifty rows need 1000 px, more than the 200 px view, so the vertical bar takes BarThickness
    // off every row's width. Row 9 starts at 20 + 9 x 20 = 200 and LAST (row 49) at 1000, below
    // the view but still whole; indices past the end, empty, negative, lower-case last,
    // overflowing and wrongly prefixed names are not found.
    const struct {
        const char* item;
        bool found;
        SDL_Rect rect;
    } cases[] = {
        {"list.0", true, {10, 20, 150 - GuiListCtrl::BarThickness, 20}},
        {"list.9", true, {10, 200, 150 - GuiListCtrl::BarThickness, 20}},
        {"list.LAST", true, {10, 20 + 49 * 20, 150 - GuiListCtrl::BarThickness, 20}},  // below the view
        {"list.50", false, {}},
        {"list.", false, {}},
        {"list.-1", false, {}},
        {"list.last", false, {}},
        {"list.99999999999999999999", false, {}},
        {"lists.0", false, {}},
        {"list0", false, {}},
        {"list", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(list->itemRect(c.item, rc), c.found);
        if (c.found) {
            EXPECT_TRUE(SDL_RectEquals(&rc, &c.rect)) << rc.x << "," << rc.y << " " << rc.w << "x" << rc.h;
        }
    }

    // Scrolled: the first visible row is cut to the view; the row above it
    // is whole, outside the view.
    dispatch(wheel(20, 30, -1));
    // One notch down gives scrollY 20, so first is row 1: its rect is clipped to begin at the
    // view's top, y 20, and still ends where the row ends, 20 - 20 + 40 = 40.
    const int first = list->scrollY / 20;
    ASSERT_GT(first, 0);
    ASSERT_TRUE(list->itemRect("list." + std::to_string(first), rc));
    EXPECT_EQ(rc.y, 20);
    EXPECT_EQ(rc.y + rc.h, 20 - list->scrollY + 20 * (first + 1));
    // Row 0 lies wholly above the view, from 0 to 20, and keeps its full height.
    ASSERT_TRUE(list->itemRect("list." + std::to_string(first - 1), rc));
    EXPECT_EQ(rc.h, 20);
    EXPECT_LE(rc.y + rc.h, 20);

    // Through the window, as the automation driver looks for it.
    GuiObject* owner = nullptr;
    // The root resolves the same name and reports the list as the owner.
    ASSERT_TRUE(root->findItem("list.LAST", owner, rc));
    EXPECT_EQ(owner, list);
}

// ---------------------------------------------------------------------------
// Editing

TEST_F(ListCtrlTest, InsertRemoveAndSetKeepTheSameItemSelected) {
    start();
    // Each case builds a fresh list a to e, selects, and only then connects, so the initial
    // selection goes unreported. insertItem takes 0 to count and returns the index or a negative
    // value; removeItem and setItemText take 0 to count - 1. The selection follows its item: an
    // insertion at or before it moves it down, a removal before it moves it up, removing it clears
    // it, and only such changes are reported.
    enum Op { Insert, Remove, Set };
    const struct {
        const char* what;
        int selectedBefore;
        Op op;
        int index;
        bool accepted;
        const char* texts;  // the items afterwards, one letter each
        int selectedAfter;
        // The indices selectionChanged passed during the edit, in order.
        std::vector<int> reported;
    } cases[] = {
        {"insert at the front moves the selection down", 2, Insert, 0, true, "xabcde", 3, {3}},
        {"insert before the selected item moves it", 2, Insert, 2, true, "abxcde", 3, {3}},
        {"insert after the selected item keeps it", 2, Insert, 3, true, "abcxde", 2, {}},
        {"insert at the end keeps it", 2, Insert, 5, true, "abcdex", 2, {}},
        {"insert without a selection reports nothing", -1, Insert, 0, true, "xabcde", -1, {}},
        {"remove the first item moves the selection up", 2, Remove, 0, true, "bcde", 1, {1}},
        {"remove the selected item clears it", 2, Remove, 2, true, "abde", -1, {-1}},
        {"remove the selected last item clears it", 4, Remove, 4, true, "abcd", -1, {-1}},
        {"remove the selected first item clears it", 0, Remove, 0, true, "bcde", -1, {-1}},
        {"remove after the selection keeps it", 2, Remove, 4, true, "abcd", 2, {}},
        {"remove without a selection reports nothing", -1, Remove, 2, true, "abde", -1, {}},
        {"set the selected item's text keeps it", 2, Set, 2, true, "abxde", 2, {}},
        {"set the first item's text", 2, Set, 0, true, "xbcde", 2, {}},
        {"set the last item's text", 2, Set, 4, true, "abcdx", 2, {}},
        {"insert before the front is refused", 2, Insert, -1, false, "abcde", 2, {}},
        {"insert past the end is refused", 2, Insert, 6, false, "abcde", 2, {}},
        {"remove past the end is refused", 2, Remove, 5, false, "abcde", 2, {}},
        {"remove before the front is refused", 2, Remove, -1, false, "abcde", 2, {}},
        {"set past the end is refused", 2, Set, 5, false, "abcde", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GuiListCtrl* list = makeList(0, 0, 150, 200, nullptr);
        for (char letter : std::string("abcde")) list->addItem(letter, std::string(1, letter));
        list->setSelection(c.selectedBefore);
        std::vector<int> reported;
        list->selectionChanged.connect([&](int index) { reported.push_back(index); });

        bool accepted = false;
        switch (c.op) {
        case Insert: {
            // 'x' goes in as the item's id, as the letters' character codes did above.
            const int at = list->insertItem(c.index, 'x', "x");
            accepted = at >= 0;
            if (accepted) {
                EXPECT_EQ(at, c.index);
            }
            break;
        }
        case Remove: accepted = list->removeItem(c.index); break;
        case Set: accepted = list->setItemText(c.index, "x"); break;
        }
        EXPECT_EQ(accepted, c.accepted);
        std::string texts;
        // Joining the one-letter texts turns the item order into a string to compare.
        for (const ListItem& item : list->items) texts += item.text;
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(list->selection(), c.selectedAfter);
        EXPECT_EQ(reported, c.reported);
        // The selected row is the one a script reads and the one drawn.
        std::string value;
        list->getValue(value);
        // The value read is the text at the selected index, so the selection still names the same
        // letter after the edit.
        EXPECT_EQ(value, c.selectedAfter < 0 ? "" : std::string(1, c.texts[c.selectedAfter]));
        // Without a font each row is 20 px, so the content height follows the item count.
        EXPECT_EQ(list->contentHeight(), int(texts.size()) * 20);
    }
}

TEST_F(ListCtrlTest, SelectionIsReportedOnceWhenItChangesAndNeverForTheSameRow) {
    start();
    GuiListCtrl* list = makeList(10, 10, 150, 100, nullptr);
    fill(list, 20);
    std::vector<int> reported;
    const auto id = list->selectionChanged.connect([&](int index) { reported.push_back(index); });
    // Each step starts from an empty record and expects a report only when the selected index
    // changes, -1 when it becomes none. y 35 is 25 px in, still row 1; x 155 is 145 px in, on the
    // vertical bar that 400 px of rows in a 100 px view bring up, so that press selects nothing.
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<int> expected;
    } steps[] = {
        {"a press on a row", [&] { click(20, 10 + 25); }, {1}},
        {"a press on the same row", [&] { click(20, 10 + 35); }, {}},
        {"selecting the selected row", [&] { list->setSelection(1); }, {}},
        {"a press below the rows of the view's bar", [&] { click(10 + 145, 10 + 90); }, {}},
        {"selecting by text", [&] { EXPECT_TRUE(list->setValue("Eintrag 7")); }, {7}},
        {"a text no item has", [&] { EXPECT_FALSE(list->setValue("fehlt")); }, {}},
        {"selecting out of range", [&] { list->setSelection(20); }, {-1}},
        {"clearing a cleared selection", [&] { list->clearSelection(); }, {}},
        {"an empty value without a selection", [&] { EXPECT_TRUE(list->setValue("")); }, {}},
        {"selecting far below the view", [&] { list->setSelection(15); }, {15}},
        {"an empty value", [&] { EXPECT_TRUE(list->setValue("")); }, {-1}},
        {"selecting again", [&] { list->setSelection(3); }, {3}},
        {"clearing the list", [&] { list->clear(); }, {-1}},
        {"clearing the empty list", [&] { list->clear(); }, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        reported.clear();
        s.act();
        EXPECT_EQ(reported, s.expected);
    }
    // After disconnecting, a click at y 15, 5 px into row 0, still selects but reports to nobody.
    EXPECT_TRUE(list->selectionChanged.disconnect(id));
    fill(list, 3);
    click(20, 15);
    EXPECT_EQ(list->selection(), 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ListCtrlTest, WidestTextAndBarsFollowEveryEdit) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    GuiListCtrl* list = makeList(10, 10, 120, 100, font);
    GuiListCtrl* remeasured = makeList(140, 10, 120, 100, font);
    // Reference width computed from scratch over the current items with SDL_ttf.
    const auto widestOf = [font](const GuiListCtrl* l) {
        int widest = 0;
        for (const ListItem& item : l->items) widest = std::max(widest, measured(font, item.text));
        return widest;
    };
    const std::string wide(30, 'W'), wider(40, 'W');
    // Both lists end with eleven items: wide at 0, Eintrag 0 to 2, wider at 4, Eintrag 3 to 7,
    // wider at 10, so the widest text occurs twice.
    for (GuiListCtrl* l : {list, remeasured}) {
        fill(l, 8);
        l->insertItem(3, -1, wider);
        l->insertItem(0, -1, wide);
        l->addItem(-1, wider);
    }
    // Two of the widest: removing one keeps the width, removing both falls
    // back to the next widest; narrowing by a new text does the same.
    const struct {
        const char* what;
        std::function<void(GuiListCtrl*)> edit;
        int widest;  // -1: the widest of the texts left
    } edits[] = {
        {"one of two widest removed", [](GuiListCtrl* l) { l->removeItem(4); }, measured(font, wider)},
        {"the other widest removed", [](GuiListCtrl* l) { l->removeItem(l->itemCount() - 1); }, measured(font, wide)},
        {"the widest narrowed by its text", [](GuiListCtrl* l) { l->setItemText(0, "kurz"); }, -1},
        {"a short one widened", [&](GuiListCtrl* l) { l->setItemText(5, wider + "W"); }, measured(font, wider + "W")},
    };
    // Each edit goes to both lists, and only remeasured is measured in full afterwards. Removing
    // index 4 leaves the last wider; removing the last leaves wide at 0; renaming index 0 to
    // "kurz" leaves only Eintrag texts; index 5, then Eintrag 4, becomes the widest.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        e.edit(list);
        e.edit(remeasured);
        remeasured->updateFont();
        EXPECT_EQ(list->contentWidth(), e.widest < 0 ? widestOf(list) : e.widest);
        EXPECT_EQ(remeasured->contentWidth(), list->contentWidth());
    }

    // Scrolled to the far corner, then the bars go away as rows and the
    // wide text go: the offsets come back at once, and the view shows the
    // first row again.
    SDL_SetModState(KMOD_LSHIFT);
    // A hundred shifted notches and a hundred downward ones reach both largest offsets.
    dispatch(wheel(30, 30, -100));
    SDL_SetModState(KMOD_NONE);
    dispatch(wheel(30, 30, -100));
    ASSERT_GT(list->scrollX, 0);
    ASSERT_GT(list->scrollY, 0);
    // Row 5 now holds the widest text, so the removal loop takes it and clears the selection.
    list->setSelection(5);
    while (list->itemCount() > 3) list->removeItem(list->itemCount() - 1);
    EXPECT_EQ(list->selection(), -1);
    // Three rows of 20 px fit the 100 px view, so the vertical bar goes and scrollY drops to 0 at
    // once; the remaining texts fit the width too, so scrollX also returns to 0.
    EXPECT_EQ(list->contentHeight(), 60);
    EXPECT_FALSE(list->vbar.visible);
    EXPECT_EQ(list->scrollY, 0);
    EXPECT_EQ(list->contentWidth(), widestOf(list));
    EXPECT_FALSE(list->hbar.visible);
    EXPECT_EQ(list->scrollX, 0);
    list->setSelection(2);
    // x 120 is 110 px into the list and y 55 the middle of row 2: selection colour while it is
    // selected, background once it is removed and nothing is below.
    EXPECT_TRUE(sameColor(pixelAt(10 + 110, 10 + 2 * 20 + 5), kSelection));
    list->removeItem(2);
    EXPECT_TRUE(sameColor(pixelAt(10 + 110, 10 + 2 * 20 + 5), kBackground));
}

TEST_F(ListCtrlTest, RemovingItemsMeasuresNoText) {
    start();
    TTF_Font* font = rows20Font();
    ASSERT_NE(font, nullptr);
    GuiListCtrl* list = makeList(10, 10, 120, 100, font);
    // Accented texts are always measured by SDL_ttf, so each measurement counts.
    for (int i = 0; i < 2000; ++i) list->addItem(i, "Größe " + std::to_string(i % 97));
    // Removing from the middle down to one item must add no fallback, so the widest width is kept
    // without measuring, yet it still equals the remaining first item's width.
    const uint64_t before = TextWidthCache::shared().fallbacks();
    while (list->itemCount() > 1) list->removeItem(list->itemCount() / 2);
    EXPECT_EQ(TextWidthCache::shared().fallbacks(), before);
    EXPECT_EQ(list->contentWidth(), measured(font, list->items[0].text));
}
