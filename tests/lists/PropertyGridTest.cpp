/*
 * Exercises GuiPropertyGrid, a two-column grid of category rows and typed property rows (string,
 * integer, number, bool, choice) that holds each value as text. Grids are built without a font or
 * face, so rows are 22 px and no editor opens. Tests read rows back by index and by name and watch
 * engine->commands: setItemValue, right clicks and Return post CmdPropertyGridChanged with the
 * grid id and row, while setPropertyValue and selection moves post nothing. Scrolling by wheel,
 * keys and bar, and the drawn colours are checked through offsets and sampled pixels.
 */
#include "common/GuiTestFixture.h"
#include "lists/GuiPropertyGrid.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// kColour is the grid's own colour argument; the rest are the colours the pixel checks expect for
// value cells, category rows, the selected row, the bar's strip and its thumb.
constexpr SDL_Color kColour{245, 245, 245, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kCategory{210, 210, 210, 255};
constexpr SDL_Color kSelected{190, 220, 255, 255};
constexpr SDL_Color kStrip{230, 230, 230, 255};
constexpr SDL_Color kThumb{180, 180, 180, 255};
// The id every grid gets, and the value posted commands carry.
constexpr int kGridId = 4002;

class PropertyGridTest : public GuiTest {
protected:
    // Without a font the rows keep 22 px, without a face no editor opens.
    GuiPropertyGrid* makeGrid(int x, int y, int w, int h) {
        return add(new GuiPropertyGrid(nullptr, kGridId, x, y, w, h, kColour, nullptr, nullptr));
    }

    // Row 0 category, then one row of every type, a read-only one and a
    // second category.
    static void fillSample(GuiPropertyGrid* g) {
        g->addCategory("Allgemein");                                  // 0
        g->addString("Titel", "Demo");                                // 1
        g->addInteger("Anzahl", 3);                                   // 2
        g->addNumber("Faktor", 0.5);                                  // 3
        g->addBool("Aktiv", true);                                    // 4
        g->addChoice("Farbe", {"Rot", "Grün", "Blau"}, 1);            // 5
        g->addString("Version", "1.0", true);                         // 6
        g->addCategory("Mehr");                                       // 7
        // An empty choice with index 3 gives no value and a choiceIndex of -1.
        g->addChoice("Leer", {}, 3);                                  // 8
        g->addString("Titel", "zweiter");                             // 9: same name as row 1
    }

    std::vector<TestEngine::Command> commandsSince(size_t from) const {
        // Copies the command log from index from to its end; from must not exceed the log's size.
        return {engine->commands.begin() + long(from), engine->commands.end()};
    }
};

}  // namespace

TEST_F(PropertyGridTest, AddingRowsGivesTheirValueTexts) {
    start();
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 200);
    fillSample(g);
    // Two rows past fillSample's ten: a negative integer, and a choice whose index -5 is clamped
    // to its first option "a".
    g->addInteger("Negativ", -42);
    g->addChoice("Geklemmt", {"a", "b"}, -5);
    struct Case {
        int row;
        const char* value;
        int choiceIndex;
    };
    // Categories and the empty choice read "" with choiceIndex -1; integers and numbers come back
    // formatted and bools as "true"; only choice rows carry an index.
    const Case cases[] = {{0, "", -1},  {1, "Demo", -1}, {2, "3", -1},  {3, "0.5", -1},  {4, "true", -1},
                          {5, "Grün", 1}, {6, "1.0", -1}, {8, "", -1}, {10, "-42", -1}, {11, "a", 0}};
    for (const Case& c : cases) {
        ASSERT_NE(g->row(c.row), nullptr) << c.row;
        EXPECT_EQ(g->row(c.row)->value, c.value) << c.row;
        EXPECT_EQ(g->row(c.row)->choiceIndex, c.choiceIndex) << c.row;
    }
    // Category rows are read-only.
    EXPECT_TRUE(g->row(0)->readOnly);
    EXPECT_EQ(g->row(12), nullptr);
    EXPECT_EQ(g->row(-1), nullptr);
    // Twelve rows of 22 px.
    EXPECT_EQ(g->contentHeight(), 12 * 22);
}

TEST_F(PropertyGridTest, ItemValuesReadByName) {
    start();
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 200);
    fillSample(g);
    struct Case {
        const char* name;
        const char* raw;  // written with setPropertyValue first, unless null
        bool found;
        const char* read;
    };
    // setPropertyValue stores raw text, and getItemValue reads it back by type: numbers and
    // integers take a comma as the decimal point and print exponents in full, non-numeric text
    // comes back as is, and a bool reads "1" for "yes", "true" or "1" and "0" otherwise, "Yes"
    // included. Categories and unknown or empty names are not found.
    const Case cases[] = {
        {"Faktor", "3,5", true, "3.5"},      {"Faktor", "1e3", true, "1000"},
        {"Faktor", "abc", true, "abc"},      {"Anzahl", "7,0", true, "7"},
        {"Aktiv", "yes", true, "1"},         {"Aktiv", "true", true, "1"},
        {"Aktiv", "1", true, "1"},           {"Aktiv", "Yes", true, "0"},
        {"Aktiv", "false", true, "0"},       {"Farbe", nullptr, true, "Grün"},
        {"Titel", nullptr, true, "Demo"},    {"Allgemein", nullptr, false, ""},
        {"unbekannt", nullptr, false, ""},   {"", nullptr, false, ""},
    };
    for (const Case& c : cases) {
        if (c.raw) {
            EXPECT_TRUE(g->setPropertyValue(c.name, c.raw)) << c.name;
        }
        // out starts non-empty, so a found read must overwrite it; on failure it is left
        // unchecked.
        std::string out = "vorher";
        EXPECT_EQ(g->getItemValue(c.name, out), c.found) << c.name << " " << (c.raw ? c.raw : "");
        if (c.found) {
            EXPECT_EQ(out, c.read) << c.name << " " << (c.raw ? c.raw : "");
        }
    }
    // Categories refuse writes, and unknown names read as an empty string.
    EXPECT_FALSE(g->setPropertyValue("Allgemein", "x"));
    EXPECT_EQ(g->propertyValue("Allgemein"), "");
    EXPECT_EQ(g->propertyValue("unbekannt"), "");
    EXPECT_TRUE(engine->commands.empty());  // the program's own writes post nothing
}

TEST_F(PropertyGridTest, SetItemValueChecksTheTypeAndPostsTheRow) {
    start();
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 200);
    fillSample(g);
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        int row;
        const char* stored;  // the row's value afterwards
    };
    // setItemValue is strict where getItemValue is lenient. An integer must parse whole, so a
    // fraction, a comma, a trailing space, empty text and 1e400 fail, while exponents and values
    // past 32 bits are reformatted and kept. Numbers refuse a comma, nan and inf; bools take "0"
    // and "true" but not "yes" or "TRUE"; a choice needs an option's exact text. The read-only
    // row, categories, empty choices and unknown names are refused, and a refusal keeps the stored
    // value.
    const Case cases[] = {
        {"Anzahl", "2.5", false, 2, "3"},     {"Anzahl", "abc", false, 2, "3"},
        {"Anzahl", "", false, 2, "3"},        {"Anzahl", "3,0", false, 2, "3"},
        {"Anzahl", "7 ", false, 2, "3"},      {"Anzahl", "1e400", false, 2, "3"},
        {"Anzahl", "3", true, 2, "3"},        {"Anzahl", "-0", true, 2, "-0"},
        {"Anzahl", "1e10", true, 2, "10000000000"}, {"Anzahl", "3000000000", true, 2, "3000000000"},
        {"Anzahl", "-3000000000", true, 2, "-3000000000"}, {"Anzahl", "1e300", true, 2, "1e+300"},
        {"Anzahl", "1e3", true, 2, "1000"},   {"Faktor", "3,5", false, 3, "0.5"},
        {"Faktor", "nan", false, 3, "0.5"},   {"Faktor", "inf", false, 3, "0.5"},
        {"Faktor", "2.25", true, 3, "2.25"},  {"Aktiv", "yes", false, 4, "true"},
        {"Aktiv", "TRUE", false, 4, "true"},  {"Aktiv", "0", true, 4, "false"},
        {"Aktiv", "true", true, 4, "true"},   {"Farbe", "rot", false, 5, "Grün"},
        {"Farbe", "Blau", true, 5, "Blau"},   {"Leer", "", false, 8, ""},
        {"Version", "2.0", false, 6, "1.0"},  {"Allgemein", "x", false, 0, ""},
        {"unbekannt", "x", false, -1, ""},    {"Titel", "a/b\\c", true, 1, "a/b\\c"},
    };
    for (const Case& c : cases) {
        const size_t before = engine->commands.size();
        EXPECT_EQ(g->setItemValue(c.name, c.text), c.ok) << c.name << " = " << c.text;
        const auto cmds = commandsSince(before);
        if (c.ok) {
            // Each accepted write posts one command, even when the value is unchanged, carrying
            // the grid id as value, the row as extra and the grid as source.
            ASSERT_EQ(cmds.size(), 1u) << c.name << " = " << c.text;
            EXPECT_EQ(cmds[0].id, CmdPropertyGridChanged);
            EXPECT_EQ(cmds[0].value, kGridId);
            EXPECT_EQ(cmds[0].extra, c.row);
            EXPECT_EQ(cmds[0].source, g);
        } else {
            EXPECT_TRUE(cmds.empty()) << c.name << " = " << c.text;
        }
        if (c.row >= 0) {
            EXPECT_EQ(g->row(c.row)->value, c.stored) << c.name << " = " << c.text;
        }
    }
    // The accepted "Blau" also moved the choice index to 2.
    EXPECT_EQ(g->row(5)->choiceIndex, 2);
    EXPECT_EQ(g->row(9)->value, "zweiter");  // only the first row of a name is reached
}

TEST_F(PropertyGridTest, RightClickFlipsAndCyclesLeftClickOnlySelects) {
    start();
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 240);
    fillSample(g);
    // Middle of a row, with the grid at y 0.
    auto rowY = [](int row) { return row * 22 + 11; };
    // x 200 lies in the value column and x 50 in the name column.
    const int valueX = 200, nameX = 50;
    size_t before = engine->commands.size();
    // A left press selects row 4 without changing its value or posting.
    click(valueX, rowY(4));  // left on a Bool value
    EXPECT_EQ(g->row(4)->value, "true");
    EXPECT_EQ(g->selectedRow(), 4);
    EXPECT_EQ(engine->commands.size(), before);

    struct Step {
        int row, x;
        const char* value;
        bool posts;
    };
    // A right press on a value flips a bool or steps a choice to its next option, wrapping from
    // Blau to Rot, and posts once; on the name column, a read-only row, an empty choice, a
    // category or a string it only selects. Each step's row becomes the selection.
    const Step steps[] = {
        {4, valueX, "false", true}, {4, valueX, "true", true}, {4, nameX, "true", false},
        {5, valueX, "Blau", true},  {5, valueX, "Rot", true},  {6, valueX, "1.0", false},
        {8, valueX, "", false},     {0, valueX, "", false},    {1, valueX, "Demo", false},
    };
    for (const Step& s : steps) {
        before = engine->commands.size();
        dispatch(button(SDL_MOUSEBUTTONDOWN, s.x, rowY(s.row), SDL_BUTTON_RIGHT));
        dispatch(button(SDL_MOUSEBUTTONUP, s.x, rowY(s.row), SDL_BUTTON_RIGHT));
        EXPECT_EQ(g->row(s.row)->value, s.value) << s.row;
        EXPECT_EQ(g->selectedRow(), s.row);
        const auto cmds = commandsSince(before);
        ASSERT_EQ(cmds.size(), s.posts ? 1u : 0u) << s.row;
        if (s.posts) {
            EXPECT_EQ(cmds[0].extra, s.row);
        }
    }
    // "yes" counts as true when flipping; a Choice value set from outside
    // cycles on from its own position.
    g->setPropertyValue("Aktiv", "yes");
    // Flipping counts the raw "yes" as true and stores "false".
    dispatch(button(SDL_MOUSEBUTTONDOWN, valueX, rowY(4), SDL_BUTTON_RIGHT));
    EXPECT_EQ(g->row(4)->value, "false");
    g->setPropertyValue("Farbe", "Grün");
    // The choice steps on from Grün's own position, not from where the earlier right clicks left
    // it.
    dispatch(button(SDL_MOUSEBUTTONDOWN, valueX, rowY(5), SDL_BUTTON_RIGHT));
    EXPECT_EQ(g->row(5)->value, "Blau");
    // Below the rows: a left click clears the selection, a right one is ignored.
    dispatch(button(SDL_MOUSEBUTTONDOWN, valueX, 235, SDL_BUTTON_RIGHT));
    // Ten rows end at y 220, so y 235 hits none: the right press keeps row 5 selected, while the
    // left click there clears the selection.
    EXPECT_EQ(g->selectedRow(), 5);
    click(valueX, 235);
    EXPECT_EQ(g->selectedRow(), -1);
}

TEST_F(PropertyGridTest, WithoutAnEditorAClickOnAValueOnlySelects) {
    start();
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 200);
    fillSample(g);
    // Counted so that any child added by an editor opening would show.
    const size_t children = root->children.size();
    click(200, 1 * 22 + 11);
    EXPECT_EQ(g->selectedRow(), 1);
    // Without a face beginEdit refuses, Return opens nothing, no child appears and focus stays on
    // the grid.
    EXPECT_FALSE(g->beginEdit(1));
    dispatch(key(SDLK_RETURN));
    EXPECT_EQ(g->openEditor(), nullptr);
    EXPECT_EQ(root->children.size(), children);
    EXPECT_EQ(root->focus, g);
}

TEST_F(PropertyGridTest, WheelScrollsByRowsWithinTheLargestOffset) {
    start();
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 200);
    for (int i = 0; i < 30; ++i) g->addString("p" + std::to_string(i), "v");
    // 30 rows x 22 = 660 px in a 200 px view, so the largest offset is 460.
    EXPECT_EQ(g->contentHeight(), 660);
    EXPECT_EQ(g->largestOffset(), 460);
    struct Step {
        int dy, offset;
    };
    // One notch is one 22 px row, positive up: 0, 22, 88, 44; INT_MIN and a further -1 stop at
    // 460, and INT_MAX returns to 0.
    const Step steps[] = {{1, 0}, {-1, 22}, {-3, 88}, {2, 44}, {INT_MIN, 460}, {-1, 460}, {INT_MAX, 0}};
    for (const Step& s : steps) {
        dispatch(wheel(100, 100, s.dy));
        EXPECT_EQ(g->scrollOffset(), s.offset) << s.dy;
    }
}

TEST_F(PropertyGridTest, KeysMoveTheSelectionByRowsAndPages) {
    start();
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 200);  // page: 200 / 22 = 9 rows
    for (int i = 0; i < 30; ++i) g->addBool("p" + std::to_string(i), false);
    // The click gives the grid focus so key events reach it.
    click(50, 11);  // focus, row 0
    struct Step {
        int from;
        SDL_Keycode key;
        int to;
    };
    // Arrows move one row and stop at 0 and 29, and with no selection either arrow selects row 0.
    // Page keys move nine rows and clamp (12 - 9 = 3, 3 + 9 = 12, 9 - 9 = 0, 25 + 9 stops at 29);
    // Home and End jump to the ends, and an unhandled key changes nothing.
    const Step steps[] = {
        {-1, SDLK_DOWN, 0},     {-1, SDLK_UP, 0},        {0, SDLK_UP, 0},          {5, SDLK_UP, 4},
        {29, SDLK_DOWN, 29},    {3, SDLK_PAGEUP, 3},     {9, SDLK_PAGEUP, 0},      {12, SDLK_PAGEUP, 3},
        {25, SDLK_PAGEDOWN, 29}, {3, SDLK_PAGEDOWN, 12}, {14, SDLK_HOME, 0},       {2, SDLK_END, 29},
        {4, SDLK_a, 4},
    };
    for (const Step& s : steps) {
        g->setSelectedRow(s.from);
        dispatch(key(s.key));
        EXPECT_EQ(g->selectedRow(), s.to) << s.from << " " << SDL_GetKeyName(s.key);
        // After each move the selected row lies wholly in the view: its top at or below the offset
        // and its bottom within offset + 200.
        if (s.to >= 0) {
            const int top = s.to * 22;
            EXPECT_LE(g->scrollOffset(), top);
            EXPECT_GE(g->scrollOffset() + 200, top + 22);
        }
    }
    EXPECT_TRUE(engine->commands.empty());  // moving the selection posts nothing
    // Return flips the selected Bool row.
    g->setSelectedRow(7);
    // Return and keypad Enter each flip the bool, false to true to false to true, and each flip
    // posts a command.
    dispatch(key(SDLK_RETURN));
    dispatch(key(SDLK_KP_ENTER));
    dispatch(key(SDLK_KP_ENTER));
    EXPECT_EQ(g->row(7)->value, "true");
    EXPECT_EQ(engine->commands.size(), 3u);
}

TEST_F(PropertyGridTest, ScrollBarPagesAndDrags) {
    start(320, 240);
    GuiPropertyGrid* g = makeGrid(0, 0, 300, 200);
    for (int i = 0; i < 30; ++i) g->addString("p" + std::to_string(i), "v");
    frames(1);
    ASSERT_TRUE(g->vbar.visible);
    // x 293 lies in the bar strip along the grid's right edge.
    const int barX = 300 - 7;
    // Unlike the list's paging, a press below the thumb moves a whole view height, 200 px.
    click(barX, 190);  // below the thumb: one page on
    EXPECT_EQ(g->scrollOffset(), 200);
    click(barX, 190);
    EXPECT_EQ(g->scrollOffset(), 400);
    click(barX, 190);
    // A third page would reach 600, past the largest offset 460.
    EXPECT_EQ(g->scrollOffset(), 460);  // clamped
    // A press at the top, above the thumb, pages back 200 to 260.
    click(barX, 2);
    EXPECT_EQ(g->scrollOffset(), 260);
    frames(1);
    // Dragging the thumb to the top returns to 0.
    const int thumbY = g->vbar.thumbY + 2;
    // The thumb position is read after a frame; dragging it 500 px up clamps at 0, and none of
    // these bar presses or drags selected a row.
    dispatch(button(SDL_MOUSEBUTTONDOWN, barX, thumbY));
    dispatch(motion(barX, thumbY - 500));
    dispatch(button(SDL_MOUSEBUTTONUP, barX, thumbY - 500));
    EXPECT_EQ(g->scrollOffset(), 0);
    EXPECT_EQ(g->selectedRow(), -1);
    // A grid whose rows fit has no bar: a press on its strip does nothing.
    g->clear();
    // One 22 px row needs no bar; the press at y 100 falls below that row and neither scrolls nor
    // selects.
    g->addString("a", "b");
    click(barX, 100);
    EXPECT_EQ(g->scrollOffset(), 0);
    EXPECT_EQ(g->selectedRow(), -1);
}

TEST_F(PropertyGridTest, DrawsCategoriesSelectionAndTheBar) {
    start(320, 240);
    GuiPropertyGrid* g = makeGrid(10, 10, 300, 200);
    fillSample(g);
    for (int i = 0; i < 20; ++i) g->addString("p" + std::to_string(i), "v");
    g->setSelectedRow(2);
    // Rows are 22 px from y 10; look at the middle of each, in the value column.
    EXPECT_TRUE(sameColor(pixelAt(250, 10 + 0 * 22 + 11), kCategory));
    // Row 1 is a plain row, so its value cell is white.
    EXPECT_TRUE(sameColor(pixelAt(250, 10 + 1 * 22 + 11), kWhite));
    // The selected row 2 shows kSelected in both columns.
    EXPECT_TRUE(sameColor(pixelAt(250, 10 + 2 * 22 + 11), kSelected));
    EXPECT_TRUE(sameColor(pixelAt(50, 10 + 2 * 22 + 11), kSelected));
    // Row 7 is fillSample's second category.
    EXPECT_TRUE(sameColor(pixelAt(250, 10 + 7 * 22 + 11), kCategory));
    // Row separator at the bottom line of a row, column separator at 10 + 160.
    EXPECT_TRUE(sameColor(pixelAt(250, 10 + 1 * 22 + 21), SDL_Color{200, 200, 200, 255}));
    // x 170 is 160 px into the grid, on the column separator.
    EXPECT_TRUE(sameColor(pixelAt(170, 10 + 1 * 22 + 11), SDL_Color{120, 120, 120, 255}));
    // The bar's strip and its thumb at the top.
    EXPECT_TRUE(sameColor(pixelAt(10 + 300 - 7, 10 + 5), kThumb));
    // The thumb sits at the top while the offset is 0, so y 195 near the bottom shows the strip.
    EXPECT_TRUE(sameColor(pixelAt(10 + 300 - 7, 10 + 195), kStrip));
    // A narrower name column moves the separator.
    g->setNameColumnWidth(10);
    // A requested width of 10 is raised to 40, and the separator moves to x 10 + 40.
    EXPECT_EQ(g->nameColumnWidth(), 40);
    EXPECT_TRUE(sameColor(pixelAt(50, 10 + 1 * 22 + 11), SDL_Color{120, 120, 120, 255}));
}
