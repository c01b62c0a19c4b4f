// Tab and Shift+Tab move the keyboard focus in a window that asks for it;
// elsewhere Tab reaches the focused widget as any key does.
#include "common/GuiTestFixture.h"

#include "containers/GuiPanel.h"

#include <vector>

namespace {

class Focusable : public ProbeWidget {
public:
    using ProbeWidget::ProbeWidget;
    bool acceptsFocus() override { return true; }
};

}  // namespace

class TabFocus : public GuiTest {
protected:
    void SetUp() override {
        start(400, 300);
        first = add(new Focusable(10, 10, 50, 20));
        add(new ProbeWidget(10, 40, 50, 20));  // takes no focus
        auto* panel = add(new GuiPanel(nullptr, -1, 100, 10, 200, 100, SDL_Color{220, 220, 220, 255}, "", nullptr));
        inPanel = new Focusable(110, 20, 50, 20);
        panel->add(inPanel);
        last = add(new Focusable(10, 200, 50, 20));
    }
    GuiObject* afterTab(Uint16 mod = 0) {
        dispatch(key(SDLK_TAB, mod));
        return root->focus;
    }
    Focusable* first = nullptr;
    Focusable* inPanel = nullptr;
    Focusable* last = nullptr;
};

TEST_F(TabFocus, TabGoesRoundTheWidgetsThatTakeFocusInTheirOrderAndShiftTabBack) {
    root->tabMovesFocus = true;
    const std::vector<GuiObject*> forward{first, inPanel, last, first};
    for (GuiObject* expected : forward) EXPECT_EQ(afterTab(), expected);
    const std::vector<GuiObject*> backward{last, inPanel, first};
    for (GuiObject* expected : backward) EXPECT_EQ(afterTab(KMOD_LSHIFT), expected);
    EXPECT_EQ(first->count(SDL_KEYDOWN), 0) << "the Tab key itself reaches no widget";
    // Ctrl+Tab is an ordinary key for the focused widget.
    EXPECT_EQ(afterTab(KMOD_LCTRL), first);
    EXPECT_EQ(first->count(SDL_KEYDOWN), 1);
}

TEST_F(TabFocus, WithoutAskingTabIsAKeyOfTheFocusedWidget) {
    root->setFocus(first);
    EXPECT_EQ(afterTab(), first);
    EXPECT_EQ(first->count(SDL_KEYDOWN), 1);
}
