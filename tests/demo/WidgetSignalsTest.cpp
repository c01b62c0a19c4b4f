// What widgets report to the program through their signals, on the demo's
// real main window: each fires once for its gesture, never for a gesture
// that changes nothing or a value that is refused, and beside the commands
// the window posts as before.
#include "demo/Demo.h"

#include "common/GuiTestFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "core/SyntheticEvent.h"
#include "html/GuiHtmlBox.h"
#include "lists/GuiComboBox.h"
#include "lists/GuiPropertyGrid.h"
#include "lists/GuiTreeListCtrl.h"
#include "text/GuiTextCtrl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class WidgetSignals : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<Demo>();
        demo->buildMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        root = mainWindow->root;
        // Pumping moves pending window-system events into SDL's queue and the flush drops them, so
        // events from building the window never reach the tests' dispatch. The one frame then runs
        // with an empty queue before any test input.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        demo->runFrame();
    }
    void TearDown() override { demo.reset(); }

    template <class Widget>
    Widget* named(const char* name) {
        // dynamic_cast gives null for a widget of another type as well as for a null lookup. The
        // EXPECT fails the test with the name, but the null is still returned to the caller.
        auto* widget = dynamic_cast<Widget*>(root->findByName(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void send(SDL_Event e) { demo->dispatchEvent(e); }
    // Press and release are sent with no motion before them. The points are in window coordinates
    // on the main window's id.
    void press(int x, int y) { send(SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, mainWindow->id, x, y)); }
    void release(int x, int y) { send(SyntheticEvent::button(SDL_MOUSEBUTTONUP, mainWindow->id, x, y)); }
    // The motion comes first, so the pointer is already at the point when the press arrives, as in
    // a real click.
    void click(int x, int y) {
        send(SyntheticEvent::motion(mainWindow->id, x, y));
        press(x, y);
        release(x, y);
    }
    void clickCentre(const char* name) {
        const SDL_Rect rc = root->findByName(name)->rect();
        // Integer division rounds toward the top-left. A 25 by 11 rect at (10,20) is clicked at
        // (22,25).
        click(rc.x + rc.w / 2, rc.y + rc.h / 2);
    }
    // A key that types sends its text between down and up. Navigation keys pass null and send only
    // down and up.
    void key(SDL_Keycode sym, const char* text = nullptr) {
        send(SyntheticEvent::key(SDL_KEYDOWN, mainWindow->id, sym));
        if (text) send(SyntheticEvent::textInput(mainWindow->id, text));
        send(SyntheticEvent::key(SDL_KEYUP, mainWindow->id, sym));
    }

    std::unique_ptr<Demo> demo;
    // The main window's root widget, taken in SetUp. Every lookup by name and every rect goes
    // through it.
    GuiWindow* root = nullptr;
};

}  // namespace

TEST_F(WidgetSignals, AButtonIsClickedByAReleaseInsideItOnly) {
    auto* button = named<GuiButton>("button1");
    int clicks = 0, presses = 0;
    button->clicked.connect([&] { ++clicks; });
    // The listener list hears presses, not clicks. After clickCentre and the press at (x+5,y+5) it
    // has counted 2.
    button->listeners.push_back([&](GuiButton*, bool) { ++presses; });
    clickCentre("button1");
    EXPECT_EQ(clicks, 1);
    // Pressed, then released outside: the listeners heard the press as
    // ever, the click signal nothing.
    const SDL_Rect rc = button->rect();
    press(rc.x + 5, rc.y + 5);
    // The release lands 40 pixels right of the right edge, outside the button, so the click signal
    // must stay silent.
    release(rc.x + rc.w + 40, rc.y + 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 2);
}

TEST_F(WidgetSignals, TogglesReportEveryChangeOfStateAndNoRefusedValue) {
    for (const char* name : {"button2", "checkbox1", "radio1"}) {
        SCOPED_TRACE(name);
        auto* toggle = named<GuiButton>(name);
        std::vector<bool> heard;
        toggle->toggled.connect([&](bool on) { heard.push_back(on); });
        // The state before the click; the one report must carry its opposite.
        const bool before = toggle->pressed;
        clickCentre(name);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], !before);
        // A value that cannot be read is refused and must not signal.
        EXPECT_FALSE(toggle->setValue("vielleicht"));
        // Setting the state the toggle already has succeeds but is no change, so heard keeps its
        // single entry.
        EXPECT_TRUE(toggle->setValue(toggle->pressed ? "1" : "0")) << "the state it has already";
        EXPECT_EQ(heard.size(), 1u);
    }
}

TEST_F(WidgetSignals, ValueWidgetsReportAChangedValueOnce) {
    auto* slider = named<GuiSlider>("slider");
    std::vector<double> slid;
    slider->valueChanged.connect([&](double v) { slid.push_back(v); });
    // A drag reports once, at the release.
    press(60, 390);
    // Two motions with the left button held, 20 pixels each, drag the thumb from x 60 to x 100.
    send(SyntheticEvent::motion(mainWindow->id, 80, 390, 20, 0, SDL_BUTTON_LMASK));
    send(SyntheticEvent::motion(mainWindow->id, 100, 390, 20, 0, SDL_BUTTON_LMASK));
    EXPECT_TRUE(slid.empty()) << "nothing before the release";
    release(100, 390);
    ASSERT_EQ(slid.size(), 1u);
    EXPECT_EQ(slid[0], 50);
    EXPECT_FALSE(slider->setValue("abc"));
    EXPECT_EQ(slid.size(), 1u);

    auto* spin = named<GuiSpinBox>("spinbox");
    std::vector<double> spun;
    spin->valueChanged.connect([&](double v) { spun.push_back(v); });
    // Fixed window coordinates in the demo's layout. Moving the spin box breaks this press and the
    // one below.
    press(100, 412);  // "+"
    release(100, 412);
    ASSERT_EQ(spun.size(), 1u);
    EXPECT_EQ(spun[0], 43);
    // Setting 100 by value counts as a change and is reported.
    EXPECT_TRUE(spin->setValue("100"));
    press(100, 412);  // at the maximum: no change
    release(100, 412);
    EXPECT_FALSE(spin->setValue("x"));
    // Trace: the "+" gives 43 and setValue gives 100. The "+" at the maximum changes nothing, and
    // the refused "x" reports nothing, leaving exactly two entries.
    EXPECT_EQ(spun, (std::vector<double>{43, 100}));
}

TEST_F(WidgetSignals, ListsAndTreesReportTheirChoice) {
    auto* combo = named<GuiComboBox>("combo");
    std::vector<int> chosen;
    combo->selectionChanged.connect([&](int index) { chosen.push_back(index); });
    // The item is chosen by its text; the signal reports its index, 2.
    EXPECT_TRUE(combo->setValue("Eintrag 2"));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], 2);

    auto* tree = named<GuiTreeListCtrl>("tree");
    std::vector<std::string> selected, expanded;
    tree->selectionChanged.connect([&](const std::string& path) { selected.push_back(path); });
    tree->expansionChanged.connect(
        [&](const std::string& path, bool open) { expanded.push_back(path + (open ? " auf" : " zu")); });
    // Fixed coordinates again. The report "zu" shows that "Dokumente" started open and this click
    // closed it.
    click(1257, 83);  // the expander of "Dokumente"
    click(1400, 83);  // the row
    // The row click selects but must not toggle, so only one expansion report is expected.
    EXPECT_EQ(expanded, (std::vector<std::string>{"Dokumente zu"}));
    EXPECT_EQ(selected, (std::vector<std::string>{"Dokumente"}));

    auto* grid = named<GuiPropertyGrid>("properties");
    std::vector<std::string> edits;
    grid->valueChanged.connect(
        [&](const std::string& name, const std::string& value) { edits.push_back(name + "=" + value); });
    EXPECT_TRUE(grid->setItemValue("Width", "150"));
    // A value that cannot be read is refused, and edits keeps only the accepted one.
    EXPECT_FALSE(grid->setItemValue("Width", "breit")) << "refused: no report";
    EXPECT_EQ(edits, (std::vector<std::string>{"Width=150"}));
}

TEST_F(WidgetSignals, TextFieldsReportEachChangeAndReturn) {
    auto* text = named<GuiTextCtrl>("text");
    int changes = 0, returns = 0;
    text->changed.connect([&] { ++changes; });
    text->returnPressed.connect([&] { ++returns; });
    clickCentre("text");
    // End puts the caret after the present text, so each typed letter is one change, 2 in all.
    key(SDLK_END);
    key(SDLK_a, "a");
    key(SDLK_b, "b");
    EXPECT_EQ(changes, 2);
    key(SDLK_RIGHT);  // moves, changes nothing
    EXPECT_EQ(changes, 2);
    // In a single-line field, Return reports returnPressed and leaves the text, so changes stays
    // at 2.
    key(SDLK_RETURN);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(changes, 2);
    text->setText("neu");
    text->setText("neu");
    // Each setText of a new text is one change: "neu" adds one, the repeat adds none, giving 2 + 1
    // = 3.
    EXPECT_EQ(changes, 3) << "the same text again is no change";

    // In a field of several lines Return is a new line, not a report.
    auto* multi = named<GuiTextCtrl>("text_multiline");
    int multiReturns = 0, multiChanges = 0;
    multi->returnPressed.connect([&] { ++multiReturns; });
    multi->changed.connect([&] { ++multiChanges; });
    clickCentre("text_multiline");
    key(SDLK_RETURN);
    EXPECT_EQ(multiReturns, 0);
    EXPECT_EQ(multiChanges, 1);
}

TEST_F(WidgetSignals, ALinkReportsItsTarget) {
    auto* html = named<GuiHtmlBox>("html");
    std::vector<std::string> targets;
    html->linkClicked.connect([&](const std::string& href) { targets.push_back(href); });
    GuiObject* owner = nullptr;
    SDL_Rect link{};
    // findItem fills owner and the link's rect in window coordinates; the click lands at that
    // rect's centre.
    ASSERT_TRUE(root->findItem("html.link.0", owner, link));
    click(link.x + link.w / 2, link.y + link.h / 2);
    EXPECT_EQ(targets, (std::vector<std::string>{"https://www.example.org/tarvexkit"}));
}
