// A window's own sizer: it lays out the window's children between the menu
// bar and the status bar, and follows every resize.
#include "ContainerTestUtil.h"

#include "containers/GuiPanel.h"
#include "controls/GuiButton.h"
#include "controls/GuiStatusBar.h"
#include "core/GuiBoxSizer.h"
#include "menus/GuiMenuBar.h"

#include <vector>

namespace {

constexpr SDL_Color kGrey{200, 200, 200, 255};

// A menu bar, a panel that takes the room left (down to 50 x 20) and a row
// of three buttons below it, the status bar; the buttons are 100 x 25 and
// may shrink to 60.
class WindowSizerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        start(400, 300);
        menuBar = add(new GuiMenuBar(nullptr, -1, kGrey, "MenuBar", defaultFont));
        panel = add(new GuiPanel(nullptr, -1, 0, 0, 100, 50, kPanelBg, "Panel", defaultFont));
        panel->setMinSize(50, 20);
        auto* column = new GuiBoxSizer(1, 4);
        column->add(panel, 1, SizerExpand | SizerLeft | SizerRight | SizerTop, 4);
        auto* row = new GuiBoxSizer(0, 4);
        for (int i = 0; i < 3; ++i) {
            auto* b = add(new GuiButton(nullptr, 10 + i, 0, 0, 100, 25, kGrey, "Knopf", defaultFont, 0));
            b->setMinSize(60, 25);
            row->add(b, 1, 0, 0);
            buttons.push_back(b);
        }
        column->addSizer(row, 0, SizerExpand | SizerLeft | SizerRight | SizerBottom, 4);
        root->setSizer(column);
        statusBar = add(new GuiStatusBar(nullptr, -1, kGrey, defaultFont));
    }

    void resizeTo(int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.windowID = win->id;
        e.window.data1 = w;
        e.window.data2 = h;
        dispatch(e);
    }

    static bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }

    GuiMenuBar* menuBar = nullptr;
    GuiPanel* panel = nullptr;
    GuiStatusBar* statusBar = nullptr;
    std::vector<GuiButton*> buttons;
};

}  // namespace

TEST_F(WindowSizerTest, TheSizerLeavesTheRowsOfTheMenuBarAndTheStatusBarAddedAfterIt) {
    EXPECT_EQ(menuBar->y, 0);
    EXPECT_EQ(menuBar->w, 400);
    EXPECT_EQ(statusBar->y, 300 - 22);
    EXPECT_EQ(statusBar->w, 400);
    const SDL_Rect area = root->sizerArea();
    const SDL_Rect want{0, 25, 400, 300 - 25 - 22};
    EXPECT_TRUE(SDL_RectEquals(&area, &want));
    // Laid out again when the status bar came: the buttons sit just above it.
    EXPECT_EQ(buttons[0]->y + buttons[0]->h, 300 - 22 - 4);
    EXPECT_EQ(panel->y, 25 + 4);
    EXPECT_EQ(panel->w, 400 - 8);
}

TEST_F(WindowSizerTest, AWindowMadeLargerThenSmallerKeepsEveryButtonInsideAndReachable) {
    std::vector<SDL_Rect> firstAt400x300;
    for (GuiButton* b : buttons) firstAt400x300.push_back(b->rect());
    const struct {
        int w, h;
    } sizes[] = {{800, 600}, {400, 300}, {240, 160}, {1000, 700}, {196, 120}, {400, 300}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        resizeTo(s.w, s.h);
        ASSERT_EQ(root->w, s.w);
        const SDL_Rect area = root->sizerArea();
        EXPECT_EQ(statusBar->y, s.h - 22);
        EXPECT_EQ(panel->w, s.w - 8);
        for (GuiButton* b : buttons) {
            SCOPED_TRACE(b->id);
            EXPECT_TRUE(inside(b->rect(), area)) << b->x << "," << b->y << " " << b->w << "x" << b->h;
            EXPECT_GE(b->w, 60);
            EXPECT_EQ(b->h, 25);
            // A click at its centre reaches it and nothing else.
            const size_t before = engine->commands.size();
            click(b->x + b->w / 2, b->y + b->h / 2);
            ASSERT_EQ(engine->commands.size(), before + 1);
            EXPECT_EQ(engine->commands.back().id, CmdButton);
            EXPECT_EQ(engine->commands.back().value, b->id);
        }
        if (s.w == 400) {
            for (size_t i = 0; i < buttons.size(); ++i) {
                const SDL_Rect now = buttons[i]->rect();
                EXPECT_TRUE(SDL_RectEquals(&now, &firstAt400x300[i])) << "button " << i << " not back in place";
            }
        }
    }
    // At the smallest size the buttons are at their minimum, side by side.
    resizeTo(196, 120);
    EXPECT_EQ(buttons[0]->w, 60);
    EXPECT_EQ(buttons[1]->x, buttons[0]->x + 64);
}

TEST_F(WindowSizerTest, AChildTheWindowDeletesLeavesTheSizer) {
    root->scheduleRemoval(buttons[1]);
    root->processRemovals();
    resizeTo(500, 300);  // would place the deleted button
    EXPECT_EQ(buttons[2]->x, buttons[0]->x + buttons[0]->w + 4);
    root->setSizer(nullptr);
    resizeTo(300, 300);
    EXPECT_EQ(panel->w, 500 - 8);  // no sizer: children stay where they are
}
