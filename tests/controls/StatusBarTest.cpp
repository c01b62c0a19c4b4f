// Status bar: sharing and fixed field widths, texts, following the window's
// size, and drawing.
#include "ControlsTestUtil.h"

#include "controls/GuiStatusBar.h"

#include <climits>

namespace {
// Checks a status bar made of fields whose width is either fixed or -1, where -1 means the field
// shares what the fixed fields leave of the bar's width. setWidths and setFieldCount lay the
// fields out, filling each field's offset and actualWidth from the parent's width, and each field
// holds a text read back through getText and the item lookup. Once added to a window, the bar
// spans the window's width and sits on its bottom edge, and a resize of the window puts it there
// again. Drawing is checked pixel by pixel: background, a black top line, grey separators and
// texts clipped to their field.
const SDL_Color kBar{210, 220, 230, 255};
const SDL_Color kBlack{0, 0, 0, 255};
const SDL_Color kSeparator{160, 160, 160, 255};
}  // namespace

// Uses the shared GUI fixture unchanged; tests that call start open a real window, and the others
// build bars with no window at all.
class StatusBars : public GuiTest {};

TEST_F(StatusBars, StartsAsOneSharingFieldAtTheTopLeft) {
    // With no parent there is no width to follow, so the bar keeps its default size of 100 by 22
    // and one field of width -1.
    GuiStatusBar bar(nullptr, 3, kBar, nullptr);
    EXPECT_EQ(bar.x, 0);
    EXPECT_EQ(bar.y, 0);
    EXPECT_EQ(bar.w, 100);
    EXPECT_EQ(bar.h, 22);
    ASSERT_EQ(bar.fields.size(), 1u);
    EXPECT_EQ(bar.fields[0].width, -1);
    EXPECT_TRUE(bar.isCacheable());
    EXPECT_STREQ(bar.className(), "GuiStatusBar");
}

TEST_F(StatusBars, FieldsShareWhatTheFixedOnesLeave) {
    // widths holds -1 for each sharing field; offsets and actual give the expected offset and
    // actualWidth of each field.
    struct Case {
        int parentWidth;
        std::vector<int> widths;
        std::vector<int> offsets, actual;
    } cases[] = {
        {800, {-1, 200}, {0, 600}, {600, 200}},
        {100, {-1, -1, -1}, {0, 33, 66}, {33, 33, 34}},
        {800, {100, -1, 50, -1}, {0, 100, 425, 475}, {100, 325, 50, 325}},
        {100, {80, 50, -1}, {0, 80, 130}, {80, 50, 0}},
        {100, {-1, 300}, {0, 0}, {0, 300}},
        {100, {}, {}, {}},
        // Sums far beyond an int neither wrap nor share anything.
        {100, {INT_MAX, INT_MAX, -1}, {0, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, 0}},
    };
    // Traced cases: fixed 100 + 50 leave 650 of 800, so each of the two sharing fields gets 325
    // and the offsets run 0, 100, 425, 475; three sharing fields in 100 get 33 each, and the last
    // takes the remainder, 34.
    for (const Case& c : cases) {
        ProbeWidget parent(0, 0, c.parentWidth, 40);
        GuiStatusBar bar(&parent, 1, kBar, nullptr);
        bar.setWidths(c.widths);
        // In every case here the bar takes the parent's width, even when the fixed widths add up
        // to more: with {80, 50, -1} at 100 the fixed fields keep 80 and 50 in full and the
        // sharing field gets 0.
        EXPECT_EQ(bar.w, c.parentWidth);
        ASSERT_EQ(bar.fields.size(), c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_EQ(bar.fields[i].offset, c.offsets[i]) << c.parentWidth << " field " << i;
            EXPECT_EQ(bar.fields[i].actualWidth, c.actual[i]) << c.parentWidth << " field " << i;
        }
    }
}

TEST_F(StatusBars, TextsOutsideTheFieldsAreHarmless) {
    GuiStatusBar bar(nullptr, 1, kBar, nullptr);
    bar.setWidths({-1, 120});
    bar.setText("Bereit", 0);
    bar.setText("Zeile 3", 1);
    // An index past the last field and a negative one are both ignored by setText and read back as
    // empty by getText; neither adds a field.
    bar.setText("verloren", 2);
    bar.setText("verloren", -1);
    EXPECT_EQ(bar.getText(0), "Bereit");
    EXPECT_EQ(bar.getText(1), "Zeile 3");
    EXPECT_EQ(bar.getText(2), "");
    EXPECT_EQ(bar.getText(-1), "");
    EXPECT_EQ(bar.fields.size(), 2u);
}

TEST_F(StatusBars, FieldCountKeepsTextsAndWidthsStartAfresh) {
    ProbeWidget parent(0, 0, 300, 40);
    GuiStatusBar bar(&parent, 1, kBar, nullptr);
    bar.setText("eins", 0);
    // Growing from one field keeps the existing text, and the new fields share: 300 splits into
    // three fields of 100, so the third starts at 200.
    bar.setFieldCount(3);
    ASSERT_EQ(bar.fields.size(), 3u);
    EXPECT_EQ(bar.getText(0), "eins");
    EXPECT_EQ(bar.fields[2].width, -1);
    EXPECT_EQ(bar.fields[2].offset, 200);
    EXPECT_EQ(bar.fields[2].actualWidth, 100);
    // A negative count is ignored, and the three fields stay as they are.
    bar.setFieldCount(-4);
    EXPECT_EQ(bar.fields.size(), 3u);
    bar.setFieldCount(1);
    ASSERT_EQ(bar.fields.size(), 1u);
    EXPECT_EQ(bar.fields[0].actualWidth, 300);
    EXPECT_EQ(bar.getText(0), "eins");
    // Unlike setFieldCount, setWidths replaces the fields and clears their texts; a fixed 50
    // leaves 250 for the sharing field.
    bar.setWidths({50, -1});
    EXPECT_EQ(bar.getText(0), "");
    EXPECT_EQ(bar.fields[1].actualWidth, 250);
    // Zero fields is allowed, and getText then returns empty for any index.
    bar.setFieldCount(0);
    EXPECT_TRUE(bar.fields.empty());
    EXPECT_EQ(bar.getText(0), "");
}

TEST_F(StatusBars, FollowsTheWindowToItsBottomEdge) {
    start(320, 240);
    // The bar is placed as soon as it is added to the 320 by 240 window: full width at x 0, and y
    // 240 - 22 = 218, so its default height ends on the bottom edge.
    auto* bar = add(new GuiStatusBar(nullptr, 1, kBar, defaultFont));
    // Placed when added, not only at the first resize.
    EXPECT_EQ(bar->w, 320);
    EXPECT_EQ(bar->x, 0);
    EXPECT_EQ(bar->y, 240 - 22);
    // A place the program chooses afterwards is kept until the window
    // changes size.
    bar->y = 200;
    // Laying out the fields again does not move the bar back to the bottom.
    bar->setWidths({-1, 100});
    EXPECT_EQ(bar->y, 200);

    // A size-change event for this window, built by hand, moves the bar to the new bottom at 300 -
    // 22, widens it to 400 and lays the fields out again: 400 - 100 leaves 300 for the sharing
    // field.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = win->id;
    e.window.data1 = 400;
    e.window.data2 = 300;
    dispatch(e);
    EXPECT_EQ(bar->y, 300 - 22);
    EXPECT_EQ(bar->w, 400);
    EXPECT_EQ(bar->fields[0].actualWidth, 300);
    EXPECT_EQ(bar->fields[1].offset, 300);
}

TEST_F(StatusBars, DrawsBackgroundTopLineSeparatorsAndClippedTexts) {
    start(320, 100);
    ASSERT_NE(defaultFont, nullptr);
    auto* bar = add(new GuiStatusBar(nullptr, 1, kBar, defaultFont));
    bar->y = 60;
    bar->h = 30;
    // Fields of 40, 60 and the rest of 320: the separators fall on the last column of the first
    // two fields, 0 + 40 - 1 = 39 and 40 + 60 - 1 = 99.
    bar->setWidths({40, 60, -1});
    // Far too long for its 40 pixels: it must stop at the field's end.
    bar->setText("Ein sehr langer Text im ersten Feld", 0);

    // The region covers only the bar's rows, 60 to 89, but at() takes window coordinates, as the
    // checks at rows 60 and 89 show.
    const PixelRegion px = readRegion(win, SDL_Rect{0, 60, 320, 30});
    EXPECT_TRUE(sameColor(px.at(150, 60), kBlack)) << "top line";
    EXPECT_TRUE(sameColor(px.at(150, 70), kBar)) << "background";
    // Separators end each field but the last, from y + 3 to y + h - 3.
    for (int sx : {39, 99}) {
        // Rows 63 and 87 are y + 3 and y + h - 3, and the rows just outside them, 62 and 89, must
        // still show the bar's colour.
        for (int yy : {63, 87}) EXPECT_TRUE(sameColor(px.at(sx, yy), kSeparator)) << sx << "," << yy;
        EXPECT_TRUE(sameColor(px.at(sx, 62), kBar)) << sx;
        EXPECT_TRUE(sameColor(px.at(sx, 89), kBar)) << sx;
    }
    EXPECT_TRUE(sameColor(px.at(99, 75), kSeparator));
    EXPECT_TRUE(sameColor(px.at(319, 75), kBar)) << "no separator after the last field";

    int first = 0, last = 0;
    // Dropping the first 320 pixels removes row 60, the black top line, so only the text counts as
    // ink.
    PixelRegion below = px;  // everything under the top line
    below.area = SDL_Rect{0, 61, 320, 29};
    below.pixels.erase(below.pixels.begin(), below.pixels.begin() + 320);
    // The text starts at least 6 pixels in, and its last inked column stays left of 40, where the
    // first field ends.
    ASSERT_TRUE(below.inkColumns(first, last));
    EXPECT_GE(first, 6);
    EXPECT_LT(last, 40);

    // The text's clip is undone: a later widget draws where it likes.
    auto* probe = add(new ProbeWidget(200, 10, 20, 20, SDL_Color{20, 200, 20, 255}));
    probe->cacheable = false;
    EXPECT_TRUE(sameColor(pixelAt(210, 20), probe->bgColor));
}

TEST_F(StatusBars, FieldsAreItemsWithTheirTextAsValue) {
    start(320, 240);
    auto* bar = add(new GuiStatusBar(nullptr, 1, kBar, defaultFont));
    bar->name = "statusbar";
    bar->setWidths({-1, 100});
    bar->setText("Bereit", 0);
    bar->setText("Demo", 1);
    const struct {
        const char* key;
        const char* value;  // null: no such field
        SDL_Rect rect;
    } cases[] = {
        {"0", "Bereit", {0, 218, 220, 22}},
        {"1", "Demo", {220, 218, 100, 22}},
        {"LAST", "Demo", {220, 218, 100, 22}},
        {"2", nullptr, {}},
        {"-1", nullptr, {}},
        {"", nullptr, {}},
    };
    // getItemValue takes the bare key and itemRect takes it after the bar's name; LAST names the
    // final field, and the rectangles follow the layout: y 218 and height 22, with 320 - 100 = 220
    // for the sharing field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string value;
        SDL_Rect rc{};
        EXPECT_EQ(bar->getItemValue(c.key, value), c.value != nullptr);
        EXPECT_EQ(bar->itemRect(std::string("statusbar.") + c.key, rc), c.value != nullptr);
        if (!c.value) continue;
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(SDL_RectEquals(&rc, &c.rect)) << rc.x << "," << rc.y << " " << rc.w << "x" << rc.h;
    }
    GuiObject* owner = nullptr;
    SDL_Rect rc{};
    // The window's root finds the same field by its dotted name and reports the bar as the field's
    // owner.
    ASSERT_TRUE(root->findItem("statusbar.1", owner, rc));
    EXPECT_EQ(owner, bar);
}
