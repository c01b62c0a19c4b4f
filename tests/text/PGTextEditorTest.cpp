/*
 * Tests the text editor that a property grid opens over a value cell. It covers opening by a click
 * or by Return, storing on Return, keypad Enter, focus loss, the wheel or a script value, dropping
 * on Escape, and clean-up when the grid or the editor goes first. Each test builds the same
 * six-row grid with makeGrid. The helpers click into the value column at a row's middle, replace
 * the editor's text by keys, and count the engine's commands to see what a commit posted. A stored
 * change is expected to post one CmdPropertyGridChanged command carrying the grid id and the row
 * index.
 */
#include "TextTestUtil.h"
#include "lists/GuiPropertyGrid.h"
#include "text/GuiPGTextEditor.h"

#include <string>
#include <vector>

namespace {

// The grid's id. Tests expect it as the command's value and inside the editor's id: for row 1 that
// is 1 + 7 * 1000 + 900 = 7901.
constexpr int kGridId = 7;
// Background a selected row is expected to show, checked on the pixel just above the editor's
// cell.
constexpr SDL_Color kSelectedRow{190, 220, 255, 255};

// A grid at (10, 10), 300 x 200, rows of 22 px (no font), name column 160:
// a value cell starts at x 172, row r's middle is at y 10 + 22 r + 11.
class PGTextEditorTest : public TextTest {
protected:
    // Passing a null face gives a grid whose clicks open no editor (the "no editor face" case
    // below). The trailing comments are the row indices the tests use, and the third argument on
    // "Version" makes row 5 the read-only one.
    GuiPropertyGrid* makeGrid(FT_Face face = uiFace) {
        auto* g = add(new GuiPropertyGrid(nullptr, kGridId, 10, 10, 300, 200, SDL_Color{245, 245, 245, 255},
                                          nullptr, face));
        // Without this hook no value click would produce a GuiPGTextEditor for editorOf to find.
        GuiPGTextEditor::attachTo(*g);
        g->addCategory("Allgemein");        // 0
        g->addString("Titel", "Demo");      // 1
        g->addInteger("Anzahl", 3);         // 2
        g->addNumber("Faktor", 0.5);        // 3
        g->addBool("Aktiv", true);          // 4
        g->addString("Version", "1", true); // 5
        return g;
    }

    // Example: rowY(4) = 10 + 88 + 11 = 109, inside row 4's band from y 98 to 120.
    static int rowY(int row) { return 10 + 22 * row + 11; }
    // Lies between the value column's start at x 172 and the grid's right edge at x 310.
    static constexpr int kValueX = 250;

    GuiPGTextEditor* editorOf(GuiPropertyGrid* g) {
        // nullptr both when no editor is open and when the open editor's widget is not a
        // GuiPGTextEditor.
        return g->openEditor() ? dynamic_cast<GuiPGTextEditor*>(g->openEditor()->editorWidget()) : nullptr;
    }

    // Opens the editor on a row by a click and replaces its text by typing.
    GuiPGTextEditor* editRow(GuiPropertyGrid* g, int row, const char* typed) {
        // The click both opens the editor and, as the first test shows, reaches it.
        click(kValueX, rowY(row));
        GuiPGTextEditor* e = editorOf(g);
        // A row that opens no editor makes the helper return nullptr before any key is sent.
        if (!e) return nullptr;
        // Ctrl+A then Delete empties the editor. An empty typed string skips typing, so the editor
        // is left empty.
        press(SDLK_a, KMOD_LCTRL);
        press(SDLK_DELETE);
        if (*typed) type(typed);
        return e;
    }

    bool inWindow(GuiObject* o) const {
        // Looks only at the window's direct children, which is where an open editor sits.
        for (GuiObject* c : root->children)
            if (c == o) return true;
        return false;
    }

    // Commits queue their change notifications here, so a difference in this count is what a test
    // reads as "posted".
    size_t commandCount() const { return engine->commands.size(); }
};

}  // namespace

// The editor takes the cell's exact rect, the focus, the row's text and an id derived from grid id
// and row. Opening alone posts nothing.
TEST_F(PGTextEditorTest, AClickOnATextValueOpensTheEditorOverTheCell) {
    GuiPropertyGrid* g = makeGrid();
    click(kValueX, rowY(1));
    GuiPGTextEditor* e = editorOf(g);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->className(), "GuiPGTextEditor");
    EXPECT_TRUE(e->isScrollable());
    EXPECT_EQ(e->id, 1 + kGridId * 1000 + 900);
    EXPECT_EQ(e->getText(), "Demo");
    EXPECT_EQ(e->cursorIndex, 4);  // the press went on to the editor: right of the text
    const SDL_Rect cell = g->valueCellRect(1);
    EXPECT_EQ(e->x, cell.x);
    EXPECT_EQ(e->y, cell.y);
    EXPECT_EQ(e->w, cell.w);
    EXPECT_EQ(e->h, cell.h);
    EXPECT_EQ(root->focus, e);
    EXPECT_EQ(g->editorRowIndex(), 1);
    // The editor (a text control, white) covers the cell of the selected row.
    EXPECT_TRUE(sameColor(pixelAt(cell.x + cell.w - 3, cell.y + cell.h / 2), SDL_Color{255, 255, 255, 255}));
    // Just outside the cell the row still shows the selection colour, so the editor covers only
    // the cell.
    EXPECT_TRUE(sameColor(pixelAt(cell.x + cell.w - 3, cell.y - 1), kSelectedRow));
    EXPECT_EQ(commandCount(), 0u);
}

// One round per key. Each round resets the row to "alt" first, so a stored "neu" is a real change.
TEST_F(PGTextEditorTest, ReturnAndEnterStoreEscapeDrops) {
    struct Case {
        SDL_Keycode key;
        bool stores;
    };
    const Case cases[] = {{SDLK_RETURN, true}, {SDLK_KP_ENTER, true}, {SDLK_ESCAPE, false}};
    GuiPropertyGrid* g = makeGrid();
    for (const Case& c : cases) {
        g->setPropertyValue("Titel", "alt");
        // Counted after the reset, so only what the key causes is compared.
        const size_t before = commandCount();
        GuiPGTextEditor* e = editRow(g, 1, "neu");
        ASSERT_NE(e, nullptr) << SDL_GetKeyName(c.key);
        EXPECT_EQ(e->getText(), "neu");
        press(c.key);
        EXPECT_EQ(g->openEditor(), nullptr);
        EXPECT_FALSE(inWindow(e));  // removed after the key's event
        // After the editor closes the focus returns to the grid, not to nothing.
        EXPECT_EQ(root->focus, g);
        EXPECT_EQ(g->row(1)->value, c.stores ? "neu" : "alt") << SDL_GetKeyName(c.key);
        // ASSERT so that back() is never read on a round where nothing was posted.
        ASSERT_EQ(commandCount() - before, c.stores ? 1u : 0u) << SDL_GetKeyName(c.key);
        if (c.stores) {
            EXPECT_EQ(engine->commands.back().id, CmdPropertyGridChanged);
            // The command's value is the grid id and its extra is the edited row's index.
            EXPECT_EQ(engine->commands.back().value, kGridId);
            EXPECT_EQ(engine->commands.back().extra, 1);
        }
    }
}

// Committing text equal to the stored value posts no command, whether by Return or by a click
// elsewhere in the grid.
TEST_F(PGTextEditorTest, AnUnchangedTextPostsNothing) {
    GuiPropertyGrid* g = makeGrid();
    GuiPGTextEditor* e = editRow(g, 1, "Demo");
    ASSERT_NE(e, nullptr);
    press(SDLK_RETURN);
    // Reopens the same row to try the second way of committing.
    click(kValueX, rowY(1));
    ASSERT_NE(editorOf(g), nullptr);
    click(kValueX, rowY(4));  // focus moves back to the grid: commits the unchanged text
    EXPECT_EQ(g->openEditor(), nullptr);
    EXPECT_EQ(g->row(1)->value, "Demo");
    EXPECT_EQ(commandCount(), 0u);
}

// Clicking the probe widget, which lies outside the grid's 10..310 by 10..210 area, takes the
// focus away and stores the edit.
TEST_F(PGTextEditorTest, LosingTheFocusStores) {
    GuiPropertyGrid* g = makeGrid();
    auto* other = add(new ProbeWidget(320, 250, 40, 30));
    GuiPGTextEditor* e = editRow(g, 1, "Fokus");
    ASSERT_NE(e, nullptr);
    click(330, 260);
    EXPECT_EQ(g->row(1)->value, "Fokus");
    EXPECT_EQ(g->openEditor(), nullptr);
    EXPECT_FALSE(inWindow(e));
    EXPECT_EQ(root->focus, other);
    ASSERT_EQ(commandCount(), 1u);

    // A click on another value stores the first and opens the second.
    editRow(g, 1, "eins");
    // A single click on row 3 both commits row 1 and opens row 3's editor with the Number row's
    // text "0.5".
    click(kValueX, rowY(3));
    EXPECT_EQ(g->row(1)->value, "eins");
    EXPECT_EQ(g->editorRowIndex(), 3);
    ASSERT_NE(editorOf(g), nullptr);
    EXPECT_EQ(editorOf(g)->getText(), "0.5");
    // One command for each of the two stored edits.
    EXPECT_EQ(commandCount(), 2u);
}

// The 20 extra rows make the grid taller than its 200 px, so it can scroll.
TEST_F(PGTextEditorTest, TheWheelScrollsTheGridAndStores) {
    GuiPropertyGrid* g = makeGrid();
    for (int i = 0; i < 20; ++i) g->addString("p" + std::to_string(i), "v");
    GuiPGTextEditor* e = editRow(g, 1, "Rad");
    ASSERT_NE(e, nullptr);
    const SDL_Rect cell = g->valueCellRect(1);
    dispatch(wheel(cell.x + 5, cell.y + 5, -1));  // over the editor
    // One wheel step down scrolls the grid by one 22 px row and commits the edit instead of
    // leaving it open.
    EXPECT_EQ(g->scrollOffset(), 22);
    EXPECT_EQ(g->row(1)->value, "Rad");
    EXPECT_EQ(g->openEditor(), nullptr);
    EXPECT_FALSE(inWindow(e));
    EXPECT_EQ(root->focus, g);
    EXPECT_EQ(commandCount(), 1u);
}

TEST_F(PGTextEditorTest, NumberRowsKeepWhatWasTypedAndReadANumberOutOfIt) {
    // Whatever the user commits is stored and reported, number or not; the
    // item value is the number where the text is one, else the text itself.
    struct Case {
        int row;
        const char* name;
        const char* typed;
        const char* read;  // getItemValue afterwards
    };
    // The read column is what getItemValue must return. "1e300" comes back reformatted as
    // "1e+300", while "1e400", "x" and "abc" come back as typed.
    const Case cases[] = {
        {2, "Anzahl", "12", "12"},       {2, "Anzahl", "2,0", "2"},       {2, "Anzahl", "2.5", "2.5"},
        {2, "Anzahl", "abc", "abc"},     {2, "Anzahl", "", ""},           {2, "Anzahl", "1e300", "1e+300"},
        {2, "Anzahl", "-0", "-0"},       {3, "Faktor", "3,5", "3.5"},     {3, "Faktor", "x", "x"},
        {3, "Faktor", "1e400", "1e400"}, {1, "Titel", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh grid per case, destroyed at the end, so each case starts from "Demo", 3 and 0.5
        // with no other editor open.
        GuiPropertyGrid* g = makeGrid();
        ASSERT_NE(editRow(g, c.row, c.typed), nullptr) << c.typed;
        press(SDLK_RETURN);
        std::string out;
        EXPECT_TRUE(g->getItemValue(c.name, out));
        EXPECT_EQ(out, c.read) << c.name << " " << c.typed;
        EXPECT_EQ(g->row(c.row)->value, c.typed);
        ASSERT_EQ(commandCount(), 1u) << c.name << " " << c.typed;
        // commands[0] is this case's command only because the list is cleared at the end of every
        // case.
        EXPECT_EQ(engine->commands[0].extra, c.row);
        engine->commands.clear();
        g->destroyLater();
        root->processRemovals();
    }
}

TEST_F(PGTextEditorTest, AScriptValueReplacesTheTypedOne) {
    GuiPropertyGrid* g = makeGrid();
    GuiPGTextEditor* e = editRow(g, 1, "getippt");
    ASSERT_NE(e, nullptr);
    // The Integer row rejects a non-numeric value. That refusal concerns another row and must not
    // disturb the open editor on row 1.
    EXPECT_FALSE(g->setItemValue("Anzahl", "x"));  // another row's refusal leaves the editor open
    EXPECT_EQ(editorOf(g), e);
    // A script value for the edited row closes its editor, and the typed text is discarded in
    // favour of the script's value.
    EXPECT_TRUE(g->setItemValue("Titel", "Skript"));
    EXPECT_EQ(g->openEditor(), nullptr);
    EXPECT_EQ(g->row(1)->value, "Skript");
    ASSERT_EQ(commandCount(), 1u);
    // The dropped editor stores nothing when it loses the focus later.
    click(kValueX, rowY(4));
    root->processRemovals();
    EXPECT_FALSE(inWindow(e));
    EXPECT_EQ(g->row(1)->value, "Skript");
    EXPECT_EQ(commandCount(), 1u);
}

// Destroying the grid also removes its open editor from the window, leaving the window with no
// children.
TEST_F(PGTextEditorTest, RemovingTheGridTakesItsEditorAlong) {
    GuiPropertyGrid* g = makeGrid();
    GuiPGTextEditor* e = editRow(g, 1, "weg");
    ASSERT_NE(e, nullptr);
    g->destroyLater();
    root->processRemovals();
    EXPECT_FALSE(inWindow(e));
    EXPECT_TRUE(root->children.empty());
    // With the editor gone a Return key reaches nothing, and running frames afterwards posts no
    // command.
    press(SDLK_RETURN);  // nothing holds the focus any more
    frames(2);
    EXPECT_EQ(commandCount(), 0u);

    // And the other way round: an editor deleted first leaves the grid none.
    GuiPropertyGrid* g2 = makeGrid();
    GuiPGTextEditor* e2 = editRow(g2, 1, "x");
    ASSERT_NE(e2, nullptr);
    // Destroying only the editor must clear the grid's hold on it, so a later commitEdit has
    // nothing to store.
    e2->destroyLater();
    root->processRemovals();
    EXPECT_EQ(g2->openEditor(), nullptr);
    EXPECT_EQ(g2->editorRowIndex(), -1);
    g2->commitEdit();
    EXPECT_EQ(g2->row(1)->value, "Demo");
}

// Each case clicks on a fresh grid. The click still selects the row and focuses the grid but adds
// no window child and posts nothing.
TEST_F(PGTextEditorTest, ClicksThatOpenNoEditor) {
    struct Case {
        bool face;
        int row;
        int x;
        const char* why;
    };
    const Case cases[] = {
        {false, 1, kValueX, "no editor face"}, {true, 5, kValueX, "read-only"},
        {true, 4, kValueX, "Bool"},            {true, 0, kValueX, "category"},
        {true, 1, 50, "name column"},
    };
    for (const Case& c : cases) {
        // Case "no editor face" builds the grid with a null face.
        GuiPropertyGrid* g = makeGrid(c.face ? uiFace : nullptr);
        const size_t children = root->children.size();
        click(c.x, rowY(c.row));
        EXPECT_EQ(g->openEditor(), nullptr) << c.why;
        EXPECT_EQ(g->selectedRow(), c.row) << c.why;
        EXPECT_EQ(root->children.size(), children) << c.why;
        EXPECT_EQ(root->focus, g) << c.why;
        g->destroyLater();
        root->processRemovals();
    }
    EXPECT_EQ(commandCount(), 0u);
}

TEST_F(PGTextEditorTest, ReturnOnASelectedTextRowOpensTheEditor) {
    GuiPropertyGrid* g = makeGrid();
    // A click in the name column (x 50 is left of 172) selects row 2 and focuses the grid without
    // opening an editor.
    click(50, rowY(2));  // the name column: selects and focuses the grid
    ASSERT_EQ(root->focus, g);
    press(SDLK_RETURN);
    GuiPGTextEditor* e = editorOf(g);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(root->focus, e);
    // Row 2 is the Integer row holding 3.
    EXPECT_EQ(e->getText(), "3");
    press(SDLK_ESCAPE);
    EXPECT_EQ(root->focus, g);
    // After Escape the grid has the focus again, so Down moves the selection from row 2 to row 3.
    press(SDLK_DOWN);  // the grid has the keys again
    EXPECT_EQ(g->selectedRow(), 3);
}
