// The demonstration's main window, event log and command handling.
#include "demo/Demo.h"

#include "common/GuiTestFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiButtonGroup.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "controls/GuiStatusBar.h"
#include "core/WindowPicture.h"
#include "lists/GuiListCtrl.h"
#include "lists/GuiPropertyGrid.h"
#include "lists/GuiTreeListCtrl.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"
#include "text/Utf8.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>

// The demo with a frame clock of the test's choosing.
class ClockedDemo : public Demo {
public:
    // The time frameTicks hands the demo; tests move it through frameAt, so animation depends on
    // the value set here rather than on the wall clock.
    uint32_t now = 0;

protected:
    // Every frame of this demo reads the same fixed time until a test changes now; it starts at
    // zero.
    uint32_t frameTicks() override { return now; }
};

// Each test gets a fresh ClockedDemo with its main window built, and the event helpers below
// always address that main window.
class DemoApp : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<ClockedDemo>();
        demo->buildMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        root = mainWindow->root;
        // Pumping then flushing empties the SDL queue of whatever building the window produced, so
        // only events a test sends or injects are processed later.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Resetting ends the demo's lifetime inside the test, before the next SetUp builds another.
    void TearDown() override { demo.reset(); }

    // The whole log text; it stays empty until appendLog is called.
    std::string logText() {
        std::string text;
        demo->log->getValue(text);
        return text;
    }
    std::string lastLogLine() {
        std::string text = logText();
        // The text after the last newline, or all of it when there is none. For "eins\nzwei",
        // rfind gives 4 and the substring from 5 is "zwei".
        return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
    // Goes straight to dispatchEvent instead of the SDL queue, so its effects can be checked as
    // soon as it returns.
    void send(SDL_Event ev) { demo->dispatchEvent(ev); }
    // Left-button events for the main window: a motion type fills the motion fields; any other
    // type fills the button fields, pressed only for SDL_MOUSEBUTTONDOWN, with a single click.
    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = mainWindow->id;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = mainWindow->id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Clicks the centre of a named widget or item, as a user would.
    void clickItem(const std::string& item) {
        GuiObject* owner = nullptr;
        SDL_Rect rc{};
        GuiObject* named = root->findByName(item);
        // A widget found by name is clicked by its rectangle; otherwise the name is looked up as
        // an item, whose rectangle findItem fills. A failed ASSERT here returns from this helper
        // only, and the test carries on.
        if (named)
            rc = named->rect();
        else
            ASSERT_TRUE(root->findItem(item, owner, rc)) << item;
        // The centre of the target; a rectangle at (10, 53) sized 100 by 25 is clicked at (60,
        // 65).
        const int cx = rc.x + rc.w / 2, cy = rc.y + rc.h / 2;
        // Motion before the press, so hover state is set first, as with a real pointer.
        send(mouse(SDL_MOUSEMOTION, cx, cy));
        send(mouse(SDL_MOUSEBUTTONDOWN, cx, cy));
        send(mouse(SDL_MOUSEBUTTONUP, cx, cy));
    }

    // A missing name or a widget of another type records a non-fatal failure and yields null, so
    // callers check the pointer before using it.
    template <class Widget>
    Widget* named(const char* name) {
        auto* widget = dynamic_cast<Widget*>(root->findByName(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // One frame of the main window at the given time after the loop start.
    void frameAt(uint32_t sinceStartMs) {
        // Time is counted from the loop start, so the animation phase depends only on
        // sinceStartMs.
        demo->now = GuiEngine::loopStartTicks() + sinceStartMs;
        demo->renderWindow(mainWindow);
    }

    std::unique_ptr<ClockedDemo> demo;
    // The main window's root, cached in SetUp for lookups by name and item.
    GuiWindow* root = nullptr;
};

TEST_F(DemoApp, StartsWithItsNamedWidgetsAndFocus) {
    EXPECT_EQ(mainWindow->title, "GuiEngine");
    EXPECT_EQ(mainWindow->w, 1900);
    EXPECT_EQ(mainWindow->h, 960);
    for (const char* name : {"log", "statusbar", "text", "text_multiline"})
        EXPECT_NE(root->findByName(name), nullptr) << name;
    GuiObject* owner = nullptr;
    SDL_Rect rc{};
    for (const char* item : {"file", "edit", "dialogs", "help"})
        EXPECT_TRUE(root->findItem(item, owner, rc)) << item;
    // Keyboard focus starts on the multiline text, which is why a text target already exists.
    EXPECT_EQ(root->focus, root->findByName("text_multiline"));
    EXPECT_NE(demo->textTarget(), nullptr);

    std::string value;
    ASSERT_TRUE(root->findByName("text")->getValue(value));
    EXPECT_EQ(value, "Das ist ein Text mit einem\tTab");
    EXPECT_EQ(demo->statusBar->getText(0), "Bereit");
    EXPECT_EQ(demo->statusBar->getText(1), "tarvexkit Demo");
    // The window is 960 high, so 938 puts the bar's top edge 22 pixels above the bottom if the bar
    // ends at the window bottom, as the resize test below requires.
    EXPECT_EQ(demo->statusBar->y, 938);
}

// What a recording writes for the pointer's place: the item under a point is
// named as scripts name it, so a script aims at the same item again.
TEST_F(DemoApp, EveryItemAScriptAimsAtIsNamedAgainAtItsPlace) {
    // A round trip for each name: findItem gives its rectangle, widgetAt finds the widget at the
    // centre, and itemAt there must give back the same name.
    for (const char* item : {"file", "edit", "dialogs", "help", "list.3", "list.0", "tab_advanced", "html.link.0"}) {
        GuiObject* owner = nullptr;
        SDL_Rect rc{};
        ASSERT_TRUE(root->findItem(item, owner, rc)) << item;
        const int cx = rc.x + rc.w / 2, cy = rc.y + rc.h / 2;
        GuiObject* hit = root->widgetAt(cx, cy);
        ASSERT_NE(hit, nullptr) << item;
        std::string named;
        EXPECT_TRUE(hit->itemAt(cx, cy, named)) << item;
        EXPECT_EQ(named, item);
    }
    // Opening the dialogs menu makes its entries items too; the point five pixels into the entry's
    // rectangle must name it as well.
    clickItem("dialogs");
    GuiObject* owner = nullptr;
    SDL_Rect rc{};
    ASSERT_TRUE(root->findItem("dlg_msg_ok", owner, rc));
    std::string named;
    EXPECT_TRUE(root->widgetAt(rc.x + 5, rc.y + rc.h / 2)->itemAt(rc.x + 5, rc.y + rc.h / 2, named));
    EXPECT_EQ(named, "dlg_msg_ok") << "an entry of the open menu";
    GuiObject* text = root->findByName("text");
    std::string none;
    // A widget without items reports false for any point.
    EXPECT_FALSE(text->itemAt(text->x + 5, text->y + 5, none)) << "a widget without items";
}

TEST_F(DemoApp, StatusBarFollowsTheWindowBottom) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    ev.window.windowID = mainWindow->id;
    ev.window.data1 = 1200;
    ev.window.data2 = 700;
    // After a size change only the height matters here: the bar's bottom edge must equal the new
    // 700.
    send(ev);
    EXPECT_EQ(demo->statusBar->y + demo->statusBar->h, 700);
}

TEST_F(DemoApp, LogKeepsTheNewestLines) {
    for (int i = 1; i <= 201; ++i) demo->appendLog("Zeile " + std::to_string(i));
    std::string expected;
    for (int i = 52; i <= 201; ++i) expected += (i == 52 ? "" : "\n") + std::string("Zeile ") + std::to_string(i);
    EXPECT_EQ(logText(), expected);
    // After appending, the cursor sits at the end of the text, counted in code points rather than
    // bytes.
    EXPECT_EQ(demo->log->cursorIndex, static_cast<int>(countCodePoints(expected)));
    demo->appendLog("danach");
    EXPECT_EQ(lastLogLine(), "danach");
}

// The separator goes only between lines, so the text starts with the first line and does not end
// with a newline.
TEST_F(DemoApp, FirstLineHasNoLeadingBreak) {
    demo->appendLog("eins");
    demo->appendLog("zwei");
    EXPECT_EQ(logText(), "eins\nzwei");
}

TEST_F(DemoApp, CommandsAreLoggedByKind) {
    auto* named = new GuiButton(nullptr, 11, 0, 700, 50, 20, SDL_Color{200, 200, 200, 255}, "A", defaultFont, 0);
    named->name = "knopf";
    auto* anonymous = new GuiButton(nullptr, 12, 60, 700, 50, 20, SDL_Color{200, 200, 200, 255}, "B", defaultFont, 0);
    auto* label = new GuiLabel(nullptr, -1, 0, 730, 50, 20, SDL_Color{0, 0, 0, 255}, "42", defaultFont, 0);
    label->name = "regler";
    root->add(named);
    root->add(anonymous);
    root->add(label);

    // The log names the sender by its name when it has one, otherwise by its class name, and it
    // logs a slider change as name = value.
    root->postCommand(CmdButton, 11, 0, named);
    EXPECT_EQ(lastLogLine(), "Button: knopf");
    root->postCommand(CmdButton, 12, 0, anonymous);
    EXPECT_EQ(lastLogLine(), "Button: GuiButton");
    root->postCommand(CmdSliderChanged, 42, -1, label);
    EXPECT_EQ(lastLogLine(), "regler = 42");
    root->postCommand(CmdImagePanel, 1, 1, label);
    // CmdImagePanel leaves the log as it was, so the last line is still the slider line.
    EXPECT_EQ(lastLogLine(), "regler = 42") << "not every command is logged";
}

TEST_F(DemoApp, ChoosingAMenuEntryLogsItsLabelWithoutMnemonic) {
    clickItem("edit");
    clickItem("edit_undo");
    // Choosing an entry logs its label and closes every popup.
    EXPECT_EQ(lastLogLine(), "Menü: Rückgängig");
    EXPECT_TRUE(root->popups.empty());

    clickItem("file");
    GuiObject* owner = nullptr;
    SDL_Rect rc{};
    ASSERT_TRUE(root->findItem("file_recent", owner, rc));
    // Only hovering the submenu's entry opens it, which makes recent2 reachable for the click.
    send(mouse(SDL_MOUSEMOTION, rc.x + rc.w / 2, rc.y + rc.h / 2));  // hovering opens the submenu
    clickItem("recent2");
    EXPECT_EQ(lastLogLine(), "Menü: Fidux 2");
}

TEST_F(DemoApp, NothingIsLoggedOrHandledWhileADialogIsModal) {
    AppWindow* dlg = demo->createDialogWindow("Dialog", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 200, 100,
                                              SDL_WINDOW_SHOWN, SDL_Color{255, 255, 255, 255});
    // While the dialog is modal, commands posted to the main window produce neither a log line nor
    // a quit request.
    demo->setModal(dlg->root);
    const std::string before = logText();
    root->postCommand(CmdButton, 1, 0, root->findByName("text"));
    root->postCommand(CmdMenu, 65534, 65534, root->findByName("text"));
    EXPECT_EQ(logText(), before);
    EXPECT_FALSE(demo->quitRequested);

    // Escape cancels the dialog; the result is logged and the window closes.
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.windowID = dlg->id;
    esc.key.keysym.sym = SDLK_ESCAPE;
    // Escape inside the dialog cancels it: the result is logged, the modal is cleared and one
    // window waits in pendingClose.
    send(esc);
    EXPECT_EQ(lastLogLine(), "Dialog: Abbrechen");
    EXPECT_EQ(demo->modal(), nullptr);
    ASSERT_EQ(demo->pendingClose.size(), 1u);
    EXPECT_EQ(demo->textTarget(), static_cast<IEditable*>(demo->textMulti)) << "text target restored";
}

TEST_F(DemoApp, QuitEntryEndsTheRun) {
    clickItem("file");
    clickItem("file_quit");
    EXPECT_TRUE(demo->quitRequested);
    // quitRequested alone does not stop anything; run must still process the closing frame before
    // stopped is set.
    demo->run();  // returns after the closing frame
    EXPECT_TRUE(demo->stopped);
}

TEST_F(DemoApp, ClosingTheWindowEndsTheRun) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = mainWindow->id;
    // Unlike send, injectEvent puts the close into the event stream, so it is run that handles it.
    demo->injectEvent(close);
    demo->run();
    EXPECT_TRUE(demo->stopped);
}

TEST_F(DemoApp, MessageBoxFromTheMenuLogsItsResult) {
    clickItem("dialogs");
    clickItem("dlg_msg_ok");
    ASSERT_NE(demo->modal(), nullptr);
    AppWindow* box = nullptr;
    // The message box is found by its title; if several windows share it, the last one in the list
    // wins.
    for (AppWindow* w : windowList)
        if (w->title == "Meldung") box = w;
    ASSERT_NE(box, nullptr);
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.windowID = box->id;
    enter.key.keysym.sym = SDLK_RETURN;
    send(enter);
    EXPECT_EQ(lastLogLine(), "Dialog: OK");
    EXPECT_EQ(demo->modal(), nullptr);
    ASSERT_EQ(demo->pendingClose.size(), 1u);
    // Return confirms the box with OK, and the id queued for closing is the box's own window id.
    EXPECT_EQ(demo->pendingClose[0], box->id);
}

TEST_F(DemoApp, ShortcutsOpenTheLongBoxAndTheFileMenu) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = mainWindow->id;
    key.key.keysym.sym = SDLK_d;
    key.key.keysym.mod = KMOD_LALT;
    send(key);
    EXPECT_EQ(root->popups.size(), 1u) << "Alt+D opens the Datei menu";
    // A copy of the Alt+D event keeps its type and window id; only the key and modifier change,
    // and Escape closes the menu before F4 is tried.
    SDL_Event esc = key;
    esc.key.keysym.sym = SDLK_ESCAPE;
    esc.key.keysym.mod = 0;
    send(esc);

    key.key.keysym.sym = SDLK_F4;
    key.key.keysym.mod = 0;
    send(key);
    ASSERT_NE(demo->modal(), nullptr);
    // F4 opens a modal window, which is appended last to the window list.
    EXPECT_EQ(windowList.back()->title, "Caption");
}

// Where a user finds each widget of the showcase, what it is called and what
// its tooltip says; overlapping or misnamed widgets break scripts and hints.
TEST_F(DemoApp, ShowcaseWidgetsSitWhereTheyBelong) {
    struct Spot {
        const char* name;
        const char* className;
        SDL_Rect rect;
        int id;
        const char* tooltip;
    };
    const Spot spots[] = {
        {"button1", "GuiButton", {10, 53, 100, 25}, 0, "Ein einfacher Button"},
        {"image_toggle", "GuiImageButton", {190, 53, 50, 50}, 0, "Bild-Toggle-Button"},
        {"counter", "GuiButton", {10, 111, 100, 25}, 5001, "Gedrückt halten zum Wiederholen"},
        {"radio2", "GuiRadioButton", {140, 193, 100, 25}, 0, "Sich gegenseitig ausschließende Option 2"},
        {"panel", "GuiPanel", {10, 228, 280, 70}, -1, "Ein Panel mit horizontalem Sizer"},
        {"combo", "GuiComboBox", {10, 326, 280, 24}, 100, "Klicken zum Aufklappen"},
        {"slider_vertical", "GuiSlider", {10, 406, 24, 150}, 2001, "Vertikaler Regler (0-100)"},
        {"gauge_vertical", "GuiGauge", {10, 612, 40, 90}, 1001, "Vertikale Gauge"},
        {"label2", "GuiLabel", {70, 641, 120, 25}, 1003, "Noch ein Label"},
        {"list", "GuiListCtrl", {310, 53, 280, 200}, 42, "10001 Einträge"},
        {"search_results", "GuiListCtrl", {310, 309, 280, 130}, 5002, "Suchergebnisse"},
        {"scrolled", "GuiScrolledPanel", {310, 645, 280, 150}, -1, "Scrollbarer Bereich mit 10 Einträgen"},
        {"splitter", "GuiSplitterWindow", {610, 385, 620, 100}, -1, ""},
        {"cairo", "GuiCairoPanel", {610, 641, 620, 287}, -1, "Live-Animation (Cairo)"},
    };
    for (const Spot& spot : spots) {
        // The widget's name is added to every failure message inside this loop iteration.
        SCOPED_TRACE(spot.name);
        GuiObject* o = root->findByName(spot.name);
        // A missing widget ends the whole test here, not just this row of the table.
        ASSERT_NE(o, nullptr);
        EXPECT_STREQ(o->className(), spot.className);
        EXPECT_EQ(o->x, spot.rect.x);
        EXPECT_EQ(o->y, spot.rect.y);
        EXPECT_EQ(o->w, spot.rect.w);
        EXPECT_EQ(o->h, spot.rect.h);
        EXPECT_EQ(o->id, spot.id);
        EXPECT_EQ(o->tooltip, spot.tooltip);
    }
    // B takes the panel's spare width between A and C.
    auto* a = named<GuiButton>("panel_a");
    auto* b = named<GuiButton>("panel_b");
    auto* c = named<GuiButton>("panel_c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->w, 60);
    EXPECT_EQ(c->w, 60);
    // The panel spans x 10 to 290; C is 60 wide and ends 4 pixels before that edge, so C starts at
    // 226. Between neighbouring buttons lie three 4-pixel gaps, 12 pixels in all, and B takes the
    // remaining width.
    EXPECT_EQ(c->x + c->w + 4, 10 + 280);
    EXPECT_EQ(b->x, a->x + a->w + 4 + 4 + 4);
    EXPECT_EQ(c->x, b->x + b->w + 4 + 4 + 4);
}

TEST_F(DemoApp, ListsStartWithTheirEntries) {
    std::string value;
    ASSERT_TRUE(root->findByName("combo")->getValue(value));
    EXPECT_EQ(value, "Eintrag 0");
    auto* list = named<GuiListCtrl>("list");
    ASSERT_NE(list, nullptr);
    // 10001 entries: "Eintrag 0" through "Eintrag 9999", then the last one reads "Eintrag LAST".
    ASSERT_EQ(list->items.size(), 10001u);
    EXPECT_EQ(list->items[9999].text, "Eintrag 9999");
    EXPECT_EQ(list->items[10000].text, "Eintrag LAST");
    EXPECT_EQ(demo->searchResults->items.size(), 20u);
    // Filling the controls while the window is built writes nothing to the log.
    EXPECT_EQ(logText(), "") << "nothing is reported while the window is built";
}

TEST_F(DemoApp, SearchFillsTheResultsAndTheStatusField) {
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"beere", {"Erdbeere", "Himbeere", "Brombeere", "Heidelbeere"}},
        {"APFEL", {"Apfel", "Granatapfel"}},          // ASCII letters fold
        {"ä", {}},                                   // others do not, and nothing has one
        {"melone", {"Honigmelone", "Wassermelone"}},
        {"", {}},                                     // filled below: every name
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Setting "x" first makes the next setValue a real change, so a search runs even when a
        // case repeats the text in place.
        ASSERT_TRUE(demo->search->setValue("x"));  // a change, whatever the case before
        ASSERT_TRUE(demo->search->setValue(k.text));
        // The first status field repeats the search text after the prefix, and it does so for an
        // empty text too.
        EXPECT_EQ(demo->statusBar->getText(0), std::string("Suche: ") + k.text);
        std::vector<std::string> shown;
        for (const ListItem& item : demo->searchResults->items) shown.push_back(item.text);
        // An empty text matches everything, so the expected list is the whole of fruitNames in its
        // order.
        const std::vector<std::string>& expected = *k.text ? k.found : Demo::fruitNames();
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(DemoApp, ToggleGroupsReleaseSilently) {
    ASSERT_NE(demo->toggleGroup, nullptr);
    clickItem("button2");
    EXPECT_EQ(lastLogLine(), "button2: an");
    clickItem("image_toggle");
    EXPECT_EQ(demo->toggleGroup->selected(), root->findByName("image_toggle"));
    EXPECT_FALSE(named<GuiButton>("button2")->pressed);
    // Selecting the image toggle releases button2 without a log line; only switching a button on
    // is logged.
    EXPECT_EQ(logText(), "button2: an\nimage_toggle: an") << "the released button writes no line";
    clickItem("checkbox1");
    clickItem("checkbox1");
    // A second click switches the checkbox off again, and that change is logged too.
    EXPECT_EQ(lastLogLine(), "checkbox1: aus");
}

// The animation follows the frame clock: gauges step once per frame, the
// picture swings with the sine of the time, the cairo panel draws anew.
TEST_F(DemoApp, AnimationFollowsTheFrameClock) {
    GuiImagePanel* image = demo->imagePanel;
    GuiCairoPanel* cairo = demo->cairoPanel;
    ASSERT_TRUE(image && cairo);
    // 300·π/2 ≈ 471.2 ms, cut to 471, puts the sine near 1; three times that, 1413 ms, puts it
    // near −1.
    const double quarter = 300 * std::numbers::pi / 2;  // sine 1
    frameAt(static_cast<uint32_t>(quarter));
    // At sine 1 the picture stands one swing left of its base, and at sine −1 one swing right of
    // it.
    EXPECT_EQ(image->x, Demo::ImageBaseX - Demo::ImageSwing);
    EXPECT_EQ(demo->gaugeHorizontal->value(), 0);
    frameAt(static_cast<uint32_t>(3 * quarter));
    EXPECT_EQ(image->x, Demo::ImageBaseX + Demo::ImageSwing);
    // Each frame advances the gauges by one: 0 after the first frame and 1 after the second,
    // whatever time each frame carries.
    EXPECT_EQ(demo->gaugeVertical->value(), 1);
    demo->gaugeValue = 100;
    frameAt(0);
    EXPECT_EQ(demo->gaugeHorizontal->value(), 100);
    frameAt(0);
    // Once the gauges show 100, the next frame starts them again at 0.
    EXPECT_EQ(demo->gaugeHorizontal->value(), 0) << "after 100 the gauges start again";

    // At the time 0 the disc lies at (300, 200): blue over white; the red
    // square sits at the top left; every frame uploads the new picture.
    const uint32_t uploads = cairo->uploads;
    frameAt(0);
    EXPECT_EQ(cairo->uploads, uploads + 1);
    // Reads one 32-bit pixel from the cairo buffer: the row begins at y times stride, and each
    // pixel takes four bytes. In cairo's ARGB32 format alpha sits in the top byte, so 0xFFFF0000
    // is opaque red.
    auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(cairo->pixels + y * cairo->stride + x * 4);
    };
    EXPECT_EQ(pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(pixel(600, 100), 0xFFFFFFFFu);
    const uint32_t disc = pixel(300 - 20, 200 + 20);
    EXPECT_EQ(disc & 0xFF, 0xFFu) << std::hex << disc;
    // A point 20 pixels left of and 20 below the disc centre must have full blue and a red value
    // below 0xA0: blue, not the white background.
    EXPECT_LT((disc >> 16) & 0xFF, 0xA0u) << std::hex << disc;
}

// Without the picture in the working directory nothing shows it, and the
// image toggle and the image panel work all the same.
TEST(DemoWithoutPicture, RunsAndReactsWithoutIt) {
    const std::filesystem::path before = std::filesystem::current_path();
    char pattern[] = "/tmp/tarvexkit-demo-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the new directory's path.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    // Only data is linked into the new working directory, so whatever the demo loads from there
    // still resolves.
    std::filesystem::create_directory_symlink(before / "data", dir / "data");
    std::filesystem::current_path(dir);
    {
        Demo demo;
        demo.buildMainWindow();
        GuiWindow* root = mainWindow->root;
        auto* toggle = dynamic_cast<GuiImageButton*>(root->findByName("image_toggle"));
        auto* image = dynamic_cast<GuiImagePanel*>(root->findByName("image"));
        ASSERT_TRUE(toggle && image);
        EXPECT_EQ(toggle->image, nullptr);
        EXPECT_EQ(image->image, nullptr);
        // A few frames with both images null must render without trouble.
        for (int i = 0; i < 3; ++i) demo.renderWindow(mainWindow);
        EXPECT_TRUE(toggle->setValue("1"));
        std::string log;
        demo.log->getValue(log);
        // Set from a script, the toggle still switches on and logs like a click.
        EXPECT_EQ(log, "image_toggle: an");
    }
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
}

TEST_F(DemoApp, TreeAndGridHoldTheSampleData) {
    GuiTreeListCtrl* tree = demo->tree;
    ASSERT_NE(tree, nullptr);
    const char* const shown[] = {
        "Dokumente", "Dokumente/Bericht.docx", "Dokumente/Rechnung.pdf", "Dokumente/Archiv",
        "Dokumente/Archiv/alt.docx", "Bilder", "Bilder/urlaub.png", "Bilder/profil.jpg", "readme.txt",
    };
    // Nine visible rows means every folder is open; rowPath joins the names from the top level
    // with slashes.
    ASSERT_EQ(tree->visibleRowCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tree->rowPath(tree->visibleRowAt(i)), shown[i]);
    const GuiTreeListCtrl::Row* report = tree->row(tree->visibleRowAt(1));
    EXPECT_EQ(report->id, 11);
    EXPECT_EQ(report->cells, (std::vector<std::string>{"Bericht.docx", "Word-Dokument", "128 KB"}));

    GuiPropertyGrid* grid = demo->properties;
    ASSERT_NE(grid, nullptr);
    // Six rows, the first a category, leave the five named values checked below.
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->row(0)->type, GuiPGType::Category);
    const std::pair<const char*, const char*> values[] = {
        {"Name", "KSTATOR"}, {"Width", "120"}, {"Show Position", "1"}, {"Flow Type", "Constant"}, {"Dummy", ""}};
    for (const auto& [name, value] : values) {
        std::string out;
        EXPECT_TRUE(grid->getItemValue(name, out)) << name;
        EXPECT_EQ(out, value) << name;
    }
    EXPECT_NE(grid->editorFactory, nullptr) << "values are edited in place";

    // A change made by a script is logged like one made by the user.
    EXPECT_TRUE(grid->setItemValue("Flow Type", "Pulse"));
    EXPECT_EQ(lastLogLine(), "properties.Flow Type = Pulse");
    EXPECT_FALSE(grid->setItemValue("Width", "2.5"));
    // A value the grid refuses returns false and leaves the log unchanged.
    EXPECT_EQ(lastLogLine(), "properties.Flow Type = Pulse") << "a refused value logs nothing";
}
