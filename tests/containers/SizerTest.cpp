/*
 * Exercises GuiBoxSizer and GuiGridSizer alone: setDimension lays ProbeWidgets into a rectangle,
 * the tests read back each widget's x, y, w and h, and getMinSize reports the minimum. Items are
 * added with a proportion, flags (SizerExpand and border sides) and a border width, and nested
 * sizers are created with new and passed to addSizer. Several tests lay out twice to show that a
 * widget's earlier size, or the minimum given by setMinSize, limits how far it shrinks again.
 */
#include "common/GuiTestFixture.h"
#include "core/GuiBoxSizer.h"
#include "core/GuiGridSizer.h"

#include <memory>
#include <vector>

namespace {

// Widgets for a sizer; a sizer never needs an engine or a window.
struct Widgets {
    // Owns the widgets; each test declares Widgets before its sizer, so the sizer is destroyed
    // first.
    std::vector<std::unique_ptr<ProbeWidget>> list;
    ProbeWidget* make(int w, int h) {
        list.push_back(std::make_unique<ProbeWidget>(0, 0, w, h));
        return list.back().get();
    }
};

SDL_Rect geometry(const GuiObject* o) { return SDL_Rect{o->x, o->y, o->w, o->h}; }

void expectRect(const GuiObject* o, SDL_Rect want) {
    const SDL_Rect got = geometry(o);
    EXPECT_TRUE(SDL_RectEquals(&got, &want)) << "got " << got.x << "," << got.y << " " << got.w << "x" << got.h
                                             << ", want " << want.x << "," << want.y << " " << want.w << "x"
                                             << want.h;
}

}  // namespace

// Width 300 minus two 10 gaps and three 50 minimums leaves 130 spare; b gets 130/3 = 43 (93 wide)
// and c, the last growing item, the remaining 87 (137 wide) rather than 86.
TEST(BoxSizer, ProportionsShareTheSpareSpaceAndTheLastGrowingItemTakesTheRemainder) {
    Widgets ws;
    GuiBoxSizer box(0, 10);
    ProbeWidget* a = ws.make(50, 20);
    ProbeWidget* b = ws.make(50, 20);
    ProbeWidget* c = ws.make(50, 20);
    box.add(a, 0, SizerExpand, 0);
    box.add(b, 1, SizerExpand, 0);
    box.add(c, 2, SizerExpand, 0);
    box.setDimension(7, 3, 300, 30);
    expectRect(a, {7, 3, 50, 30});
    expectRect(b, {67, 3, 93, 30});
    expectRect(c, {170, 3, 137, 30});
}

// Proportion-0 items sit at i*60 whether the row is 300 or 100 wide; at 100 they run past it.
TEST(BoxSizer, FixedItemsKeepTheirMinimumAndOverflowWhenTooSmall) {
    struct Case {
        int width;
    };
    for (Case k : {Case{300}, Case{100}}) {
        SCOPED_TRACE(k.width);
        Widgets ws;
        GuiBoxSizer box(0, 10);
        std::vector<ProbeWidget*> items;
        for (int i = 0; i < 3; ++i) {
            items.push_back(ws.make(50, 30));
            box.add(items.back(), 0, 0, 0);
        }
        box.setDimension(0, 0, k.width, 30);
        for (int i = 0; i < 3; ++i) expectRect(items[i], {i * 60, 0, 50, 30});
    }
}

// The 20-pixel item is centred in the 30-pixel height: 100 + (30 - 20) / 2 = 105.
TEST(BoxSizer, CentresAcrossTheDirectionUnlessExpanding) {
    Widgets ws;
    GuiBoxSizer row(0, 0);
    ProbeWidget* centred = ws.make(40, 20);
    ProbeWidget* expanded = ws.make(40, 20);
    row.add(centred, 0, 0, 0);
    row.add(expanded, 0, SizerExpand, 0);
    row.setDimension(0, 100, 80, 30);
    expectRect(centred, {0, 105, 40, 20});
    expectRect(expanded, {40, 100, 40, 30});

    // A column: centred horizontally, a widget wider than the slot moves
    // left by half its overflow.
    GuiBoxSizer column(1, 0);
    ProbeWidget* wide = ws.make(50, 10);
    column.add(wide, 0, 0, 0);
    column.setDimension(10, 0, 30, 40);
    // 10 + (30 - 50) / 2 gives x 0.
    expectRect(wide, {0, 0, 50, 10});
}

// Without setMinSize a widget's current width acts as its minimum, so at 200 b and c keep 93 and
// 137, and c ends at 300.
TEST(BoxSizer, GrowsWidgetsButNeverShrinksThem) {
    Widgets ws;
    GuiBoxSizer box(0, 10);
    ProbeWidget* a = ws.make(50, 20);
    ProbeWidget* b = ws.make(50, 20);
    ProbeWidget* c = ws.make(50, 20);
    box.add(a, 0, 0, 0);
    box.add(b, 1, 0, 0);
    box.add(c, 2, 0, 0);
    box.setDimension(0, 0, 300, 20);
    box.setDimension(0, 0, 200, 20);
    expectRect(a, {0, 0, 50, 20});
    expectRect(b, {60, 0, 93, 20});
    expectRect(c, {163, 0, 137, 20});
}

// A 5 border on every side makes framed's slot 30 x 30; at height 30 the crushed item's two 20
// borders exceed its slot, so its height clamps to 0.
TEST(BoxSizer, BordersNarrowTheSlotButNeverBelowZero) {
    Widgets ws;
    GuiBoxSizer row(0, 0);
    ProbeWidget* framed = ws.make(20, 10);
    ProbeWidget* crushed = ws.make(20, 10);
    row.add(framed, 0, SizerLeft | SizerRight | SizerTop | SizerBottom | SizerExpand, 5);
    row.add(crushed, 0, SizerTop | SizerBottom | SizerExpand, 20);
    int mw = 0, mh = 0;
    row.getMinSize(mw, mh);
    EXPECT_EQ(mw, 30 + 20);
    EXPECT_EQ(mh, 50);  // 10 + 2 x 20
    row.setDimension(0, 0, 100, 30);
    expectRect(framed, {5, 5, 20, 20});
    EXPECT_EQ(crushed->y, 20);
    EXPECT_EQ(crushed->h, 0);

    // A nested sizer gets the same clamped slot.
    GuiBoxSizer outer(1, 0);
    auto* inner = new GuiBoxSizer(0, 0);
    ProbeWidget* deep = ws.make(10, 10);
    inner->add(deep, 0, SizerExpand, 0);
    // 40 on both sides exceeds the 60-pixel column, so the inner slot starts at 40 with width 0.
    outer.addSizer(inner, 0, SizerLeft | SizerRight | SizerExpand, 40);
    outer.setDimension(0, 0, 60, 10);
    EXPECT_EQ(deep->x, 40);
    EXPECT_EQ(deep->w, 10);  // a widget's own width along the row is its minimum
    EXPECT_EQ(deep->h, 10);
}

// An empty sizer reports 0 x 0; below, the row's height is max(15, 5 + 3) and the column takes the
// wider of 30 and 47.
TEST(BoxSizer, MinimumSizeAddsGapsAndNestedSizers) {
    Widgets ws;
    GuiBoxSizer column(1, 4);
    int mw = -1, mh = -1;
    column.getMinSize(mw, mh);
    EXPECT_EQ(mw, 0);
    EXPECT_EQ(mh, 0);
    column.setDimension(0, 0, 100, 100);  // nothing to place

    column.add(ws.make(30, 10), 0, 0, 0);
    auto* row = new GuiBoxSizer(0, 2);
    row->add(ws.make(20, 15), 0, 0, 0);
    row->add(ws.make(25, 5), 0, SizerTop, 3);
    column.addSizer(row, 0, 0, 0);
    column.getMinSize(mw, mh);
    EXPECT_EQ(mw, 47);  // 20 + 2 + 25
    EXPECT_EQ(mh, 29);  // 10 + 4 + 15
}

// Null items, the sizer itself, a repeated nested sizer and any cycle are refused.
TEST(BoxSizer, RefusesNullItemsAndCycles) {
    GuiBoxSizer box(0, 0);
    box.add(nullptr, 1, 0, 0);
    box.addSizer(nullptr, 1, 0, 0);
    box.addSizer(&box, 1, 0, 0);
    EXPECT_TRUE(box.items.empty());

    auto* inner = new GuiBoxSizer(1, 0);
    box.addSizer(inner, 1, 0, 0);
    box.addSizer(inner, 1, 0, 0);  // would be deleted twice
    ASSERT_EQ(box.items.size(), 1u);
    inner->addSizer(&box, 0, 0, 0);  // box already holds inner
    EXPECT_TRUE(inner->items.empty());
}

// A zero count is derived: 5 items in 2 columns need 3 rows; both zero put every item in one row,
// and no items give 1 x 1.
TEST(GridSizer, DerivedCounts) {
    struct Case {
        int rows, cols, items, wantRows, wantCols;
    };
    const Case cases[] = {
        {0, 2, 5, 3, 2}, {2, 0, 5, 2, 3}, {0, 0, 4, 1, 4}, {0, 0, 0, 1, 1}, {2, 2, 7, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rows << "x" << k.cols << " with " << k.items);
        Widgets ws;
        GuiGridSizer grid(k.rows, k.cols, 0, 0);
        for (int i = 0; i < k.items; ++i) grid.add(ws.make(10, 10), 0, 0, 0);
        EXPECT_EQ(grid.effectiveRows(), k.wantRows);
        EXPECT_EQ(grid.effectiveCols(), k.wantCols);
    }
}

// The minimum shows a vertical gap of 2 and a horizontal gap of 3; column 0 holds widths 10, 12
// and 14, column 1 holds 11 and 13.
TEST(GridSizer, PlacesRowByRowAndIgnoresItemsPastTheLastRow) {
    Widgets ws;
    GuiGridSizer grid(0, 2, 2, 3);
    std::vector<ProbeWidget*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(ws.make(10 + i, 10));
        grid.add(items.back(), 0, 0, 0);
    }
    int mw = 0, mh = 0;
    grid.getMinSize(mw, mh);
    EXPECT_EQ(mw, 14 + 3 + 13);  // widest per column
    EXPECT_EQ(mh, 3 * 10 + 2 * 2);
    grid.setDimension(0, 0, mw, mh);
    EXPECT_EQ(items[4]->x, (14 - 14) / 2);
    EXPECT_EQ(items[4]->y, 24);  // row 2
    EXPECT_EQ(items[1]->x, 18);  // column 1 starts at 17; 11 wide in 13, centred
    EXPECT_EQ(items[1]->y, 0);

    GuiGridSizer small(1, 1, 0, 0);
    ProbeWidget* shown = ws.make(10, 10);
    ProbeWidget* ignored = ws.make(10, 10);
    ignored->x = 99;
    small.add(shown, 0, 0, 0);
    small.add(ignored, 0, 0, 0);
    small.setDimension(5, 5, 10, 10);
    EXPECT_EQ(shown->x, 5);
    EXPECT_EQ(ignored->x, 99);
}

// 101 extra splits as 51 and 50, giving columns 61 and 60; 3 extra gives rows 12 and 11.
TEST(GridSizer, ExtraPixelsGoToTheFirstColumnsAndRows) {
    Widgets ws;
    GuiGridSizer grid(2, 2, 5, 4);
    std::vector<ProbeWidget*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(ws.make(10, 10));
        grid.add(items.back(), 0, SizerExpand, 0);
    }
    int mw = 0, mh = 0;
    grid.getMinSize(mw, mh);
    grid.setDimension(0, 0, mw + 101, mh + 3);
    expectRect(items[0], {0, 0, 61, 12});
    expectRect(items[1], {65, 0, 60, 12});
    expectRect(items[2], {0, 17, 61, 11});
    expectRect(items[3], {65, 17, 60, 11});
}

// At 200, b and c share 130, 70 above their minimums: b gets 30 + 23 and c 30 + 47; at 90 both
// stay at 30.
TEST(BoxSizer, WidgetsWithAMinimumShrinkBackToItButNeverBelow) {
    // A row of 10-pixel gaps: a fixed item, one growing by 1 and one by 2,
    // each 50 wide with a minimum of 30 (the fixed one: none, so it keeps 50).
    const struct {
        const char* what;
        std::vector<int> widths;  // the rectangles laid out in turn; the last one counts
        int a, b, c;              // widths afterwards
    } cases[] = {
        {"grown, then narrower again", {300, 200}, 50, 53, 77},
        {"grown, then as narrow as the minimums", {300, 130}, 50, 30, 30},
        {"grown, then narrower than the minimums", {300, 90}, 50, 30, 30},
        {"narrowed first, then grown", {90, 300}, 50, 86, 144},
        {"the same twice", {250, 250}, 50, 70, 110},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Widgets ws;
        GuiBoxSizer box(0, 10);
        ProbeWidget* a = ws.make(50, 20);
        ProbeWidget* b = ws.make(50, 20);
        ProbeWidget* c = ws.make(50, 20);
        b->setMinSize(30, -1);
        c->setMinSize(30, 20);
        box.add(a, 0, 0, 0);
        box.add(b, 1, 0, 0);
        box.add(c, 2, 0, 0);
        for (int width : k.widths) box.setDimension(0, 0, width, 20);
        expectRect(a, {0, 0, k.a, 20});
        expectRect(b, {k.a + 10, 0, k.b, 20});
        expectRect(c, {k.a + k.b + 20, 0, k.c, 20});
        int mw = 0, mh = 0;
        box.getMinSize(mw, mh);
        EXPECT_EQ(mw, 50 + 30 + 30 + 20);
    }
}

// Minimums are 12 and 13 per column, 6 and 8 per row; extra space is split evenly on top, so 286
// extra rows give 149 and 151.
TEST(GridSizer, CellsShrinkBackToTheLargestMinimumOfTheirColumnAndRow) {
    Widgets ws;
    GuiGridSizer grid(2, 2, 0, 0);
    std::vector<ProbeWidget*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(ws.make(40, 20));
        items.back()->setMinSize(10 + i, 5 + i);
        grid.add(items.back(), 0, SizerExpand, 0);
    }
    grid.setDimension(0, 0, 400, 300);
    expectRect(items[3], {200, 149, 200, 151});
    // Column 1 needs 13 (item 3), row 1 needs 8; the odd pixels go first.
    grid.setDimension(0, 0, 30, 20);
    expectRect(items[0], {0, 0, 15, 9});
    expectRect(items[3], {15, 9, 15, 11});
    grid.setDimension(0, 0, 5, 5);  // too small: every cell at its minimum
    expectRect(items[3], {12, 6, 13, 8});
}
