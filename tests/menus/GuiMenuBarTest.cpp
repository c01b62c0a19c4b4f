/*
 * Exercises a menu bar inside a 400x300 test window: its title cells, hit testing, and drop-down
 * menus opened by click, by mouse motion, by arrow keys and by title text. The fixture builds one
 * bar with three titles, where the first two carry menus made with no parent and handed over by
 * append, and the third has none. Tests check which menu is open (the bar's openIndex and the
 * window's popup list), whether a previous drop-down is still a window child, the commands posted,
 * the pixels drawn, and how titles resolve as named items for automation.
 */
#include "common/GuiTestFixture.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"

#include <algorithm>

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
// The bar is given grey, yet the drawing test expects closed titles and the space past them in
// white, so the bar paints its own background.
constexpr SDL_Color kGrey{200, 200, 200, 255};

// Measures with the same font the bar uses, so expected widths follow whatever font actually
// loaded; w stays 0 if measuring fails, and the height is discarded.
int textWidth(const char* text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(defaultFont, text, &w, &h);
    return w;
}

// A window with a menu bar "&Datei" | "&Bearbeiten" | "&Hilfe", whose third
// title has no menu.
class GuiMenuBarTest : public GuiTest {
protected:
    // The window must exist first so the bar has a parent to attach to and takes its width of 400;
    // the font is asserted because every cell width derives from it. The split literals stop a hex
    // escape from swallowing a following hex digit, as the c of "ckg" would be.
    void SetUp() override {
        start(400, 300);
        ASSERT_NE(defaultFont, nullptr);
        bar = add(new GuiMenuBar(root, -1, kGrey, "MenuBar", defaultFont));
        file = makeMenu("Datei", "file", {{257, "&New"}, {258, "\xC3\x96&" "ffnen..."}});
        edit = makeMenu("Bearbeiten", "edit", {{2001, "&R\xC3\xBC" "ckg\xC3\xA4ngig"}, {2002, "&Wiederholen"}});
        bar->append("&Datei", file);
        bar->append("&Bearbeiten", edit);
        bar->append("&Hilfe", nullptr);
    }

    // Menus start unparented at 0,0 with height 0; the height is set when dropped down (two
    // entries give two row heights), and the name lets findItem reach the menu and its title.
    GuiMenu* makeMenu(const char* title, const char* name, std::initializer_list<std::pair<int, const char*>> rows) {
        auto* m = new GuiMenu(nullptr, -1, 0, 0, 220, 0, kWhite, title, defaultFont);
        m->name = name;
        for (auto [id, text] : rows) m->append(id, text);
        return m;
    }

    // Five pixels inside the left edge of cell i, so a click there always hits that title.
    int titleX(int i) const { return bar->titles[size_t(i)].offset + 5; }
    // Tells an attached drop-down from one the bar has taken back out of the window.
    bool isChild(GuiObject* o) const {
        return std::find(root->children.begin(), root->children.end(), o) != root->children.end();
    }

    GuiMenuBar* bar = nullptr;
    GuiMenu* file = nullptr;
    GuiMenu* edit = nullptr;
};

// Each cell is text width plus 24; if "Datei" measures 30 px, cell 0 spans 0..53 and cell 1 starts
// at 54. Without a font the text width is 0, giving cells of 24 at offsets 0 and 24, and with no
// parent the bar keeps width 100.
TEST_F(GuiMenuBarTest, CellsAreTextWidthPlus24FromTheRealFont) {
    EXPECT_EQ(bar->x, 0);
    EXPECT_EQ(bar->y, 0);
    EXPECT_EQ(bar->h, 25);
    EXPECT_EQ(bar->w, 400);  // the parent's width
    const int datei = textWidth("Datei");
    ASSERT_GT(datei, 0);
    EXPECT_EQ(bar->titles[0].offset, 0);
    EXPECT_EQ(bar->titles[0].width, datei + 24);
    EXPECT_EQ(bar->titles[1].offset, datei + 24);
    EXPECT_EQ(bar->titles[1].width, textWidth("Bearbeiten") + 24);
    EXPECT_EQ(bar->titles[2].offset, bar->titles[1].offset + bar->titles[1].width);

    GuiMenuBar bare(nullptr, -1, kGrey, "MenuBar", nullptr);
    bare.append("&Datei", nullptr);
    bare.append("&Bearbeiten", nullptr);
    EXPECT_EQ(bare.titles[1].offset, 24);
    EXPECT_EQ(bare.titles[1].width, 24);
    EXPECT_EQ(bare.w, 100);
}

TEST_F(GuiMenuBarTest, FollowsTheWindowWidth) {
    root->resize(win->renderer, 640, 300);
    EXPECT_EQ(bar->w, 640);
}

// The bar is 25 px high, so y 24 is inside and y 25 below; x 399 lies past the last cell, not in
// it.
TEST_F(GuiMenuBarTest, EntryAtPointCoversTheCellsOfTheBarOnly) {
    const int second = bar->titles[1].offset;
    EXPECT_EQ(bar->entryAt(0, 0), 0);
    EXPECT_EQ(bar->entryAt(second - 1, 24), 0);
    EXPECT_EQ(bar->entryAt(second, 10), 1);
    EXPECT_EQ(bar->entryAt(second, 25), -1);  // below the bar
    EXPECT_EQ(bar->entryAt(399, 10), -1);     // right of the last title
}

// The menu drops at its cell's left edge and at y 25, the bar's bottom.
TEST_F(GuiMenuBarTest, ClickOnATitleDropsItsMenuDownBelowIt) {
    click(titleX(1), 10);
    ASSERT_EQ(root->popups.size(), 1u);
    EXPECT_EQ(root->popups[0], edit);
    EXPECT_EQ(bar->openIndex, 1);
    EXPECT_TRUE(edit->keep);
    EXPECT_EQ(edit->x, bar->titles[1].offset);
    EXPECT_EQ(edit->y, 25);
    EXPECT_EQ(edit->h, 2 * edit->rowHeight());

    // Clicking the open title opens it again instead of closing it.
    click(titleX(1), 10);
    ASSERT_EQ(root->popups.size(), 1u);
    EXPECT_EQ(root->popups[0], edit);
    EXPECT_EQ(bar->openIndex, 1);
}

TEST_F(GuiMenuBarTest, OpeningAnotherTitleDetachesThePreviousDropDown) {
    click(titleX(0), 10);
    ASSERT_EQ(root->activePopup, file);
    click(titleX(1), 10);
    ASSERT_EQ(root->popups.size(), 1u);
    EXPECT_EQ(root->popups[0], edit);
    // Kept alive by the bar, no longer the window's.
    EXPECT_FALSE(isChild(file));
    EXPECT_EQ(file->parent, nullptr);
    EXPECT_EQ(file->entries.size(), 2u);
    // Touching the detached menu after the deferred cleanup frames shows it was not freed with the
    // window's popups.
    frames(4);  // past the removal queue and the texture graveyard
    EXPECT_EQ(file->className(), std::string("GuiMenu"));
}

TEST_F(GuiMenuBarTest, MovingAcrossTitlesSwitchesTheOpenDropDown) {
    click(titleX(0), 10);
    dispatch(motion(titleX(0) + 2, 12));  // same title: stays
    EXPECT_EQ(root->popups[0], file);
    dispatch(motion(titleX(1), 12));
    ASSERT_EQ(root->popups.size(), 1u);
    EXPECT_EQ(root->popups[0], edit);
    EXPECT_EQ(bar->openIndex, 1);
    dispatch(motion(titleX(2), 12));  // a title without a menu does not take over
    EXPECT_EQ(root->popups[0], edit);
    EXPECT_EQ(bar->openIndex, 1);
    dispatch(motion(titleX(0), 12));
    EXPECT_EQ(root->popups[0], file);
}

TEST_F(GuiMenuBarTest, WithoutAnOpenDropDownMotionOpensNothing) {
    dispatch(motion(titleX(1), 10));
    EXPECT_TRUE(root->popups.empty());
    EXPECT_EQ(bar->openIndex, -1);
}

TEST_F(GuiMenuBarTest, ATitleWithoutMenuCannotBeOpened) {
    click(titleX(2), 10);
    EXPECT_TRUE(root->popups.empty());
    EXPECT_EQ(bar->openIndex, -1);
    EXPECT_FALSE(bar->openEntry(2));
    EXPECT_FALSE(bar->openEntry(3));
    EXPECT_FALSE(bar->openEntry(-1));
    EXPECT_TRUE(root->popups.empty());
}

TEST_F(GuiMenuBarTest, OpenByRawTextNeedsTheAmpersand) {
    EXPECT_FALSE(bar->openEntryByText("Datei"));
    EXPECT_FALSE(bar->openEntryByText("&Hilfe"));  // no menu
    EXPECT_TRUE(root->popups.empty());
    EXPECT_TRUE(bar->openEntryByText("&Datei"));
    EXPECT_EQ(root->activePopup, file);
    EXPECT_EQ(bar->openIndex, 0);
}

TEST_F(GuiMenuBarTest, ABarOutsideAWindowOpensNothing) {
    GuiMenuBar loose(nullptr, -1, kGrey, "MenuBar", defaultFont);
    loose.append("&Datei", makeMenu("Datei", "file2", {{1, "&A"}}));
    EXPECT_FALSE(loose.openEntry(0));
    EXPECT_FALSE(loose.openNextEntry());
}

// With nothing open, next starts at index 0 and previous at the last title; previous fails on a
// last title without a menu instead of stepping past it, and succeeds at index 1 once that title
// is removed.
TEST_F(GuiMenuBarTest, NextAndPreviousStartAtTheEnds) {
    GuiMenuBar empty(nullptr, -1, kGrey, "MenuBar", defaultFont);
    EXPECT_FALSE(empty.openNextEntry());
    EXPECT_FALSE(empty.openPreviousEntry());

    EXPECT_TRUE(bar->openNextEntry());
    EXPECT_EQ(bar->openIndex, 0);
    root->closeAllPopups(true);
    EXPECT_EQ(bar->openIndex, -1);
    EXPECT_FALSE(bar->openPreviousEntry());  // the last title has no menu
    bar->titles.pop_back();
    EXPECT_TRUE(bar->openPreviousEntry());
    EXPECT_EQ(bar->openIndex, 1);
}

// With two titles, Right from 1 wraps to 0; the later sequence Right, Left, Left runs 1 to 0 to 1
// to 0, and only one popup is ever open.
TEST_F(GuiMenuBarTest, RightAndLeftInADropDownWrapAroundTheTitles) {
    bar->titles.pop_back();  // two titles, both with menus
    click(titleX(1), 10);
    dispatch(key(SDLK_RIGHT));
    EXPECT_EQ(bar->openIndex, 0);
    EXPECT_EQ(root->activePopup, file);
    dispatch(key(SDLK_LEFT));
    EXPECT_EQ(bar->openIndex, 1);
    EXPECT_EQ(root->activePopup, edit);
    dispatch(key(SDLK_RIGHT));
    dispatch(key(SDLK_LEFT));
    dispatch(key(SDLK_LEFT));
    EXPECT_EQ(bar->openIndex, 0);
    EXPECT_EQ(root->activePopup, file);
    EXPECT_EQ(root->popups.size(), 1u);
}

// The submenu row is appended last, so Up from a fresh drop-down reaches it; Right there opens a
// second popup while openIndex stays 0.
TEST_F(GuiMenuBarTest, RightOnASubmenuEntryOpensTheSubmenuNotTheNextTitle) {
    file->append(0, "Zu&letzt", true, [](GuiMenu& sub) { sub.append(1100, "Fidux &1"); });
    click(titleX(0), 10);
    dispatch(key(SDLK_UP));  // the submenu entry, last row
    dispatch(key(SDLK_RIGHT));
    ASSERT_EQ(root->popups.size(), 2u);
    EXPECT_EQ(bar->openIndex, 0);
    // In the submenu, Right has nowhere to go; Escape closes everything and
    // resets the bar.
    dispatch(key(SDLK_RIGHT));
    EXPECT_EQ(root->popups.size(), 2u);
    dispatch(key(SDLK_ESCAPE));
    EXPECT_TRUE(root->popups.empty());
    EXPECT_EQ(bar->openIndex, -1);
    EXPECT_FALSE(isChild(file));
}

// The menu's name "file" resolves to the bar's title cell, while an entry name resolves to the
// menu itself; clicking 10 px into that entry posts CmdMenu with the entry id 258 from the menu as
// source.
TEST_F(GuiMenuBarTest, ChoosingAnEntryPostsItAndResetsTheBar) {
    click(titleX(0), 10);
    SDL_Rect rc{};
    GuiObject* owner = nullptr;
    ASSERT_TRUE(root->findItem("file", owner, rc));  // the title, by its menu's name
    EXPECT_EQ(owner, bar);
    EXPECT_EQ(rc.x, 0);
    EXPECT_EQ(rc.y, 0);
    EXPECT_EQ(rc.w, bar->titles[0].width);
    EXPECT_EQ(rc.h, 25);

    file->entries[1]->name = "file_open";
    ASSERT_TRUE(root->findItem("file_open", owner, rc));
    EXPECT_EQ(owner, file);
    click(rc.x + 10, rc.y + rc.h / 2);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].id, CmdMenu);
    EXPECT_EQ(engine->commands[0].value, 258);
    EXPECT_EQ(engine->commands[0].source, file);
    EXPECT_TRUE(root->popups.empty());
    EXPECT_EQ(bar->openIndex, -1);
    EXPECT_FALSE(isChild(file));
}

TEST_F(GuiMenuBarTest, MnemonicsWorkInADropDownOpenedByText) {
    // Opened by text, the drop-down still takes keys: w is the mnemonic of "&Wiederholen", so it
    // posts 2002 and closes the bar.
    ASSERT_TRUE(bar->openEntryByText("&Bearbeiten"));
    dispatch(key(SDLK_w));
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].value, 2002);
    EXPECT_EQ(bar->openIndex, -1);
}

TEST_F(GuiMenuBarTest, ClickOutsideClosesTheDropDownAndResetsTheBar) {
    click(titleX(1), 10);
    // The bottom-right corner lies outside both bar and drop-down, so the click only closes and
    // posts nothing.
    click(390, 290);
    EXPECT_TRUE(root->popups.empty());
    EXPECT_EQ(bar->openIndex, -1);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(GuiMenuBarTest, EveryReleaseOnTheBarWritesMenuUp) {
    // Each release on the bar prints "MENU UP" even when no menu opens, here once on the empty
    // part and once on the menuless title.
    testing::internal::CaptureStdout();
    click(390, 10);       // empty part of the bar
    click(titleX(2), 10);  // a title without a menu
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MENU UP\nMENU UP\n");
}

TEST_F(GuiMenuBarTest, DrawsTheOpenTitleHighlighted) {
    click(titleX(1), 10);
    frames(1);
    const int cell = bar->titles[1].offset;
    EXPECT_PRED2(sameColor, pixelAt(cell + 2, 3), (SDL_Color{0, 0, 150, 255}));
    EXPECT_PRED2(sameColor, pixelAt(cell, 12), (SDL_Color{160, 160, 200, 255}));  // outline
    EXPECT_PRED2(sameColor, pixelAt(2, 3), kWhite);    // closed title: white whatever the colour
    EXPECT_PRED2(sameColor, pixelAt(395, 3), kWhite);  // beyond the titles
    EXPECT_PRED2(sameColor, pixelAt(395, 24), (SDL_Color{0, 0, 0, 255}));  // bottom line
    // The drop-down hangs below the cell.
    EXPECT_PRED2(sameColor, pixelAt(cell + 100, 27), (SDL_Color{255, 255, 255, 255}));

    // The mnemonic 'D' of the closed first title is underlined in black.
    const int th = TTF_FontHeight(defaultFont);
    // The text is centred in the 25 px bar and the underline sits 2 px above its bottom; for a
    // font height of 15 that is 5 + 15 - 2 = 18.
    const int underlineY = (25 - th) / 2 + th - 2;
    // Text starts 12 px into the cell, half of the 24 px padding; the middle of the D is
    // underlined and 4 px past its end is white.
    EXPECT_PRED2(sameColor, pixelAt(12 + textWidth("D") / 2, underlineY), (SDL_Color{0, 0, 0, 255}));
    EXPECT_PRED2(sameColor, pixelAt(12 + textWidth("D") + 4, underlineY), kWhite);
}

TEST_F(GuiMenuBarTest, TeardownWithADropDownOpenFreesEachMenuOnce) {
    click(titleX(0), 10);
    click(titleX(1), 10);
    // Two frames let the switch from file to edit settle before the fixture tears everything down.
    frames(2);
    // file is detached (the bar deletes it), edit is open (the window
    // deletes it); the sanitizer run checks for leaks and double frees.
}

}  // namespace

// Titles resolve by index, by LAST or by their menu's name, and their value is the text without
// the ampersand; the shown text "Datei" and index 3 match nothing.
TEST_F(GuiMenuBarTest, TitlesAreItemsByIndexOrMenuNameWithTheirShownText) {
    bar->name = "menubar";
    const struct {
        const char* key;
        const char* value;  // null: no such title
        int title;
    } cases[] = {
        {"0", "Datei", 0},  {"edit", "Bearbeiten", 1}, {"LAST", "Hilfe", 2}, {"2", "Hilfe", 2},
        {"3", nullptr, 0},  {"Datei", nullptr, 0},     {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string value;
        SDL_Rect rc{};
        EXPECT_EQ(bar->getItemValue(c.key, value), c.value != nullptr);
        EXPECT_EQ(bar->itemRect(std::string("menubar.") + c.key, rc), c.value != nullptr);
        if (!c.value) continue;
        EXPECT_EQ(value, c.value);
        const GuiMenuBar::Title& t = bar->titles[size_t(c.title)];
        EXPECT_EQ(rc.x, t.offset);
        EXPECT_EQ(rc.w, t.width);
    }
    // The menu's own name still reaches its title, and a click there opens it.
    SDL_Rect byName{}, byIndex{};
    ASSERT_TRUE(bar->itemRect("edit", byName));
    ASSERT_TRUE(bar->itemRect("menubar.1", byIndex));
    EXPECT_TRUE(SDL_RectEquals(&byName, &byIndex));
    GuiObject* owner = nullptr;
    SDL_Rect rc{};
    // The driver's name for title 1 leads to the bar, and a click in its middle opens edit as a
    // window child.
    ASSERT_TRUE(root->findItem("menubar.1", owner, rc));
    EXPECT_EQ(owner, bar);
    click(rc.x + rc.w / 2, rc.y + rc.h / 2);
    EXPECT_EQ(bar->openIndex, 1);
    EXPECT_TRUE(isChild(edit));
}
