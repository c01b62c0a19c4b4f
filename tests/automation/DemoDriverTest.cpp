/*
 * Tests the demo driver that plays a script of steps against the GUI engine: its pure timing and
 * shape helpers, script loading, the start gate, the per-frame loop, each command, the exact error
 * texts, real input during a run, trace and scene output, the drawn overlay and the order of
 * teardown. The DriverTest fixture clears the demo environment variables before and after each
 * test, attaches a driver to the engine and drives it one frame at a time with explicit tick
 * values, so every timing can be traced by hand. Each frame dispatches at most one event and then
 * ticks the driver, and the events the driver produces are inspected in engine->injected.
 */
#include "automation/DemoDriver.h"

#include "common/GuiTestFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiLabel.h"
#include "menus/GuiMenu.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

// Every line SDL_Log writes while a LogCapture lives.
class LogCapture {
public:
    // Saves the current SDL log output function and its data, then routes every message here; the
    // destructor puts them back, so nested captures must end in reverse order.
    LogCapture() {
        SDL_LogGetOutputFunction(&oldFn, &oldData);
        SDL_LogSetOutputFunction(&LogCapture::write, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(oldFn, oldData); }
    // Matches whole lines only.
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;

private:
    // Static trampoline: SDL hands back the pointer registered as userdata, which is this capture;
    // category and priority are ignored.
    static void write(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<LogCapture*>(self)->lines.emplace_back(message);
    }
    SDL_LogOutputFunction oldFn = nullptr;
    void* oldData = nullptr;
};

// A widget with named sub-items, like a property grid.
class ItemProbe : public ProbeWidget {
public:
    using ProbeWidget::ProbeWidget;
    // Sub-item name to value; only keys already present can be read or written.
    std::map<std::string, std::string> items;
    bool getItemValue(const std::string& item, std::string& out) override {
        auto it = items.find(item);
        if (it == items.end()) return false;
        out = it->second;
        return true;
    }
    // Setting an unknown item fails instead of adding it, which is what makes "set grid.z 1"
    // report that the control has no value.
    bool setItemValue(const std::string& item, const std::string& value) override {
        auto it = items.find(item);
        if (it == items.end()) return false;
        it->second = value;
        return true;
    }
};

// The process id in the name keeps parallel test processes apart; /tmp/ is used when gtest gives
// no temp dir.
std::string tempPath(const std::string& leaf) {
    return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + "h8_" +
           std::to_string(getpid()) + "_" + leaf;
}

// Reads the whole file in binary mode; a missing file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The environment variables these tests set; the fixture unsets all of them so one test's setting
// cannot leak into the next.
const char* kEnv[] = {"GUI_DEMO_TRACE", "GUI_DEMO_SCENES", "GUI_DEMO_START_GATE", "GUI_DEMO_WINDOW_ID_FILE",
                      "GUI_DEMO_QUIT_AT_END"};

}  // namespace

class DriverTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        for (const char* name : kEnv) unsetenv(name);
    }
    void TearDown() override {
        // The engine's automation pointer is cleared before the driver is destroyed, so the engine
        // is not left pointing at a deleted driver.
        if (engine) engine->automation = nullptr;
        driver.reset();
        GuiTest::TearDown();
        for (const char* name : kEnv) unsetenv(name);
    }

    // A driver for the script, attached to the engine; the window must exist.
    void attach(const std::string& script) {
        // A fresh driver replaces any earlier one; a parse error fails the test with the driver's
        // message.
        driver = std::make_unique<DemoDriver>(engine.get());
        ASSERT_TRUE(driver->parseScript(script)) << driver->error;
        engine->automation = driver.get();
    }

    // One frame as the main loop runs it, at a chosen time and without
    // drawing: at most one event, then the driver's tick.
    void frameAt(uint32_t now) {
        SDL_Event ev;
        if (engine->nextEvent(ev)) engine->dispatchEvent(ev);
        // The tick runs after dispatch, so a step sees the effect of the event delivered in the
        // same frame.
        driver->tick(now);
        // Later runFrames() calls count on from this time.
        clock = now;
    }
    // Frames `step` ms apart until the run ends or `limit` frames have run;
    // returns the number of frames.
    int runFrames(int limit = 200, uint32_t step = 50) {
        int n = 0;
        // Keeps going while state() is at most Running in the enum's order, that is until the run
        // has ended one way or another.
        while (n < limit && driver->state() <= DemoDriver::Running) {
            frameAt(clock + step);
            ++n;
        }
        return n;
    }
    // Starts the run at tick 1000 (the first tick only starts it).
    void begin() {
        frameAt(1000);
        // ASSERT inside a helper only leaves the helper; the calling test goes on after a failure.
        ASSERT_EQ(driver->state(), DemoDriver::Running);
    }

    int countInjected(Uint32 type) const {
        int n = 0;
        // Each match adds 1, as the bool converts to 0 or 1.
        for (const SDL_Event& e : engine->injected) n += e.type == type;
        return n;
    }

    std::unique_ptr<DemoDriver> driver;
    uint32_t clock = 0;
};

// --- arithmetic -------------------------------------------------------------

TEST(DemoDriverMath, MoveDuration) {
    struct Case {
        double distance;
        std::optional<double> explicitSeconds;
        double seconds;
    } cases[] = {
        {100, {}, 0.5},    // 0.2 s raised to the minimum
        {600, {}, 1.2},    // within the limits
        {2000, {}, 2.0},   // 4 s cut to the maximum
        {0, {}, 0.5},      // no distance still takes the minimum
        {100, 0.1, 0.1},   // an explicit time overrides the minimum...
        {2000, 3.0, 3.0},  // ...and the maximum
        {600, 0.0, 0.0},
    };
    // Distance over speed, clamped to 0.5..2.0 s unless a time is given, which is used as it
    // stands, even 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DemoDriver::moveDuration(c.distance, 500, c.explicitSeconds), c.seconds) << c.distance;
    // At 1000 px/s, 600 px take 0.6 s, inside the limits.
    EXPECT_DOUBLE_EQ(DemoDriver::moveDuration(600, 1000, {}), 0.6);
}

TEST(DemoDriverMath, SmoothstepAndFrameTime) {
    EXPECT_DOUBLE_EQ(DemoDriver::smoothstep(0), 0);
    // The cubic 3t² − 2t³: at 0.25 it gives 0.1875 − 0.03125 = 0.15625.
    EXPECT_DOUBLE_EQ(DemoDriver::smoothstep(0.25), 0.15625);
    EXPECT_DOUBLE_EQ(DemoDriver::smoothstep(0.5), 0.5);
    EXPECT_DOUBLE_EQ(DemoDriver::smoothstep(1), 1);

    // Tick differences are milliseconds, so 16 ms is 0.016 s.
    EXPECT_DOUBLE_EQ(DemoDriver::frameSeconds(1016, 1000), 0.016);
    EXPECT_DOUBLE_EQ(DemoDriver::frameSeconds(1200, 1000), 0.05);  // 5 fps counts 50 ms a frame
    EXPECT_DOUBLE_EQ(DemoDriver::frameSeconds(1000, 1000), 0);
    EXPECT_DOUBLE_EQ(DemoDriver::frameSeconds(5, 0xFFFFFFFBu), 0.01);  // across the tick counter's wrap
}

TEST(DemoDriverMath, CaptionFadeAndSize) {
    struct Case {
        uint32_t age;
        double factor;
    } cases[] = {
        {0, 0},         {150, 0.5},  {300, 1},   {1000, 1}, {2200, 1},
        {2350, 0.5},    {2499, 1.0 / 300},       {2500, 0}, {9000, 0},
    };
    // Fades in over the first 300 ms, holds until 2200 ms and fades out by 2500 ms: at 150 ms the
    // factor is 150/300 = 0.5, at 2499 ms it is (2500 − 2499)/300.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(DemoDriver::captionFade(c.age), c.factor) << c.age;

    // The smaller of width/18 and height/22, at least 16: 320/18 = 17.8 and 240/22 = 10.9, so the
    // floor of 16 applies.
    EXPECT_EQ(DemoDriver::captionSize(320, 240), 16);    // min(17.8, 10.9) raised to 16
    EXPECT_EQ(DemoDriver::captionSize(1280, 800), 36);   // min(71.1, 36.4)
    EXPECT_EQ(DemoDriver::captionSize(360, 2000), 20);   // the width decides
}

TEST(DemoDriverMath, ClickRing) {
    struct Case {
        double highlight;
        int halfSize;
        int alpha;
    } cases[] = {
        {0.35, 12, 255},  // starts at 12, opaque
        {0.175, 16, 127},
        {0.05, 20, 36},
        {0.0001, 21, 0},  // about 21 and gone at the end
    };
    // clickHighlight counts down from 0.35 while the ring grows from half-size 12 to about 21;
    // alpha falls in proportion, 255 · 0.175/0.35 = 127 and 255 · 0.05/0.35 ≈ 36.
    for (const auto& c : cases) {
        EXPECT_EQ(DemoDriver::ringHalfSize(c.highlight), c.halfSize) << c.highlight;
        EXPECT_EQ(DemoDriver::ringAlpha(c.highlight), c.alpha) << c.highlight;
    }
}

// --- loading ----------------------------------------------------------------

TEST_F(DriverTest, LoadScriptReadsFileOrNamesIt) {
    start();
    DemoDriver d(engine.get());
    // The error text names the path that could not be read.
    EXPECT_FALSE(d.loadScript("/nonexistent/drehbuch.txt"));
    EXPECT_EQ(d.error, "Drehbuch nicht lesbar: /nonexistent/drehbuch.txt");

    const std::string path = tempPath("script.txt");
    std::ofstream(path) << "# Probe\nwait 0\r\nfinish";
    EXPECT_TRUE(d.loadScript(path)) << d.error;
    ASSERT_EQ(d.steps.size(), 2u);
    EXPECT_EQ(d.steps[1].code, DemoStep::Finish);
    EXPECT_EQ(d.steps[1].line, 3);

    std::ofstream(path) << "wait 0\nwait 1\nklick\n";
    // One bad line fails the whole load and leaves no steps, although the first two lines parsed.
    EXPECT_FALSE(d.loadScript(path));
    EXPECT_EQ(d.error, "Zeile 3: unbekannter Befehl klick");
    EXPECT_TRUE(d.steps.empty());
    std::remove(path.c_str());
}

TEST_F(DriverTest, LoadScriptRefusesWhatCannotBeReadToItsEnd) {
    start();
    DemoDriver d(engine.get());
    // A successful parse first, so the empty steps afterwards show that each failed load clears
    // them.
    ASSERT_TRUE(d.parseScript("wait 0"));
    // A folder opens as a stream on Linux but cannot be read; it is not an
    // empty script.
    const std::string folder = testing::TempDir().empty() ? "/tmp" : testing::TempDir();
    // Each of these opens as a stream but cannot be read to an end; every one must give the
    // unreadable-script error.
    for (const std::string& path : {folder, std::string("/tmp"), std::string("/proc/self/mem"),
                                    std::string("/dev/zero")}) {
        EXPECT_FALSE(d.loadScript(path)) << path;
        EXPECT_EQ(d.error, "Drehbuch nicht lesbar: " + path);
        EXPECT_TRUE(d.steps.empty()) << path;
    }
}

// --- start ------------------------------------------------------------------

TEST_F(DriverTest, StartGateHoldsTheRunAndTheStartSetsUpPointerAndFiles) {
    const std::string gate = tempPath("gate");
    const std::string scenes = tempPath("scenes_start");
    // While the gate file exists the run stays Idle.
    std::ofstream(gate) << "x";
    std::ofstream(scenes) << "alter Inhalt\n";
    setenv("GUI_DEMO_START_GATE", gate.c_str(), 1);
    setenv("GUI_DEMO_SCENES", scenes.c_str(), 1);
    setenv("GUI_DEMO_WINDOW_ID_FILE", "/tmp/fenster-id", 1);
    start(320, 240);
    LogCapture log;
    attach("wait 10");

    // Five frames with the gate present: still Idle, the missing window id is logged once, and the
    // scene file keeps its old content.
    for (uint32_t t = 1000; t < 1500; t += 100) frameAt(t);
    EXPECT_EQ(driver->state(), DemoDriver::Idle);
    EXPECT_EQ(log.startingWith("Demo: X11-Fenster-ID nicht verfügbar (/tmp/fenster-id)").size(), 1u);
    EXPECT_EQ(readFile(scenes), "alter Inhalt\n");

    std::remove(gate.c_str());
    // With the gate gone the next tick starts the run, and the start tick is that frame's time.
    frameAt(2000);
    EXPECT_EQ(driver->state(), DemoDriver::Running);
    EXPECT_EQ(driver->runner.startTick, 2000u);
    EXPECT_EQ(driver->pointer.targetWindow, win->id);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(win->window, &wx, &wy);
    // The pointer starts at the window's centre in screen coordinates: half of 320x240 is 160,120
    // from the window's corner.
    EXPECT_FLOAT_EQ(driver->pointer.x, wx + 160.0f);
    EXPECT_FLOAT_EQ(driver->pointer.y, wy + 120.0f);
    // The real cursor is hidden while the run lasts.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(readFile(scenes), "");  // truncated at the start

    // A real key interrupts the run and shows the cursor again.
    driver->filterUserInput(key(SDLK_a));  // interrupt: the pointer comes back
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    std::remove(scenes.c_str());
}

TEST_F(DriverTest, FirstStepExpectUsesTheMainWindow) {
    start();
    auto* label = add(new GuiLabel(nullptr, -1, 10, 10, 100, 20, SDL_Color{0, 0, 0, 0}, "bereit", nullptr, 0));
    label->name = "status";
    // No window step comes first, so expect looks in the main window.
    attach("expect status bereit\nfinish");
    begin();
    // Finishing does not request quit unless GUI_DEMO_QUIT_AT_END is set.
    frameAt(1016);
    EXPECT_EQ(driver->state(), DemoDriver::Finished);
    EXPECT_EQ(driver->error, "");
    EXPECT_FALSE(engine->quitRequested);
}

// --- the frame loop ---------------------------------------------------------

TEST_F(DriverTest, InstantStepsRunBackToBackUntilOneInjects) {
    start();
    auto* probe = add(new ProbeWidget(0, 0, 320, 240));
    // Focus on the probe so the injected key events reach it.
    root->setFocus(probe);
    LogCapture log;
    attach("wait 0\nscene A\nkey a\nscene B\nwait 1");
    begin();

    frameAt(1016);  // wait 0, scene A and key in one frame; scene B waits for the key events
    EXPECT_TRUE(log.has("Demo-Szene: A"));
    EXPECT_FALSE(log.has("Demo-Szene: B"));
    // stepIndex 3 means steps 0 to 2 are done and scene B is pending.
    EXPECT_EQ(driver->runner.stepIndex, 3u);
    // One key step queues a down and an up event.
    EXPECT_EQ(engine->injected.size(), 2u);

    frameAt(1032);  // key down delivered, key up still queued
    EXPECT_EQ(driver->runner.stepIndex, 3u);
    frameAt(1048);  // key up delivered; the queue is empty, so scene B runs
    EXPECT_TRUE(log.has("Demo-Szene: B"));
    EXPECT_EQ(probe->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(probe->count(SDL_KEYUP), 1);
    EXPECT_EQ(driver->runner.stepIndex, 4u);
    EXPECT_TRUE(driver->runner.stepActive);
}

TEST_F(DriverTest, ClickHoldsTheButtonThreeFramesAtFiveFps) {
    start();
    auto* probe = add(new ProbeWidget(0, 0, 320, 240));
    attach("click");
    begin();

    // At 5 fps a frame is 200 ms apart, but frameSeconds() counts it as 50 ms.
    frameAt(1200);  // the click starts: press injected
    ASSERT_EQ(engine->injected.size(), 1u);
    const SDL_Event down = engine->injected.front();
    EXPECT_EQ(down.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(down.button.windowID, win->id);
    EXPECT_EQ(down.button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(down.button.state, SDL_PRESSED);
    EXPECT_EQ(down.button.clicks, 1);
    // Pointer position in window coordinates: the centre of the 320x240 window.
    EXPECT_EQ(down.button.x, 160);
    EXPECT_EQ(down.button.y, 120);
    // pressedButtons is a bit mask; the left button is value 1, the middle 2 and the right 4.
    EXPECT_EQ(driver->pointer.pressedButtons, 1u);
    EXPECT_DOUBLE_EQ(driver->pointer.clickHighlight, 0.35);

    frameAt(1400);
    frameAt(1600);
    EXPECT_EQ(countInjected(SDL_MOUSEBUTTONUP), 0);
    EXPECT_EQ(probe->count(SDL_MOUSEBUTTONDOWN), 1);
    frameAt(1800);  // third frame: 0.15 s >= 0.12 s
    EXPECT_EQ(countInjected(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(driver->pointer.pressedButtons, 0u);

    // The up event is delivered in this frame, and with no step left the run finishes.
    frameAt(2000);
    EXPECT_EQ(probe->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(driver->state(), DemoDriver::Finished);
}

TEST_F(DriverTest, MoveFollowsTheEasedPathAndInjectsRelativeMotion) {
    start();
    add(new ProbeWidget(0, 0, 320, 240));
    // A 100 px move to the right, a faster mouse speed, then a 100 px move back.
    attach("move 260 120\nmouse_speed 2000\nmove 160 120");
    begin();

    std::vector<SDL_Event> motions;
    auto frame = [&](uint32_t t) {
        frameAt(t);
        for (const SDL_Event& e : engine->injected)
            if (e.type == SDL_MOUSEMOTION) motions.push_back(e);
    };
    frame(1050);  // starts: 100 px take 0.5 s, nothing moved yet
    EXPECT_DOUBLE_EQ(driver->runner.duration, 0.5);
    EXPECT_TRUE(motions.empty());
    // Five 50 ms frames reach half the 0.5 s; smoothstep(0.5) is 0.5, so the pointer is halfway,
    // 160 + 50 = 210.
    for (int i = 1; i <= 5; ++i) frame(1050 + 50 * i);  // t = 0.5
    EXPECT_FLOAT_EQ(driver->pointer.x, 210.0f);
    ASSERT_FALSE(motions.empty());
    EXPECT_EQ(motions.back().motion.x, 210);
    EXPECT_EQ(motions.back().motion.y, 120);
    EXPECT_EQ(motions.back().motion.windowID, win->id);
    int sum = 0;
    for (const SDL_Event& e : motions) sum += e.motion.xrel;
    EXPECT_EQ(sum, 50);  // relative steps add up to the way gone

    for (int i = 6; i <= 10; ++i) frame(1050 + 50 * i);  // ten frames of 50 ms make 0.5 s
    EXPECT_FLOAT_EQ(driver->pointer.x, 260.0f);
    EXPECT_EQ(driver->runner.stepIndex, 1u);  // the last motion is still queued
    frame(1600);
    // mouse_speed is an instant step and runs in the same frame that starts the next move.
    EXPECT_EQ(driver->runner.mouseSpeed, 2000);
    EXPECT_EQ(driver->runner.stepIndex, 2u);
    EXPECT_DOUBLE_EQ(driver->runner.duration, 0.5);  // 100 px at 2000 px/s is raised to the minimum
}

TEST_F(DriverTest, WindowFollowingShiftsThePointer) {
    start();
    attach("move 100 100 1");
    begin();
    // Starts a 1 s move so that a target exists when the window moves.
    frameAt(1050);
    int x0 = 0, y0 = 0;
    SDL_GetWindowPosition(win->window, &x0, &y0);
    const float before = driver->pointer.x;
    SDL_SetWindowPosition(win->window, x0 + 40, y0 + 30);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(win->window, &wx, &wy);
    if (wx != x0 + 40) GTEST_SKIP() << "video driver does not move windows";
    frameAt(1050);  // no time passes: only the window moved
    // The tracked window position, the move target and the pointer all shift by the window's
    // 40,30, so window-relative positions stay the same.
    EXPECT_EQ(driver->pointer.trackedX, x0 + 40);
    EXPECT_FLOAT_EQ(driver->pointer.moveTargetX, float(x0 + 140));
    EXPECT_FLOAT_EQ(driver->pointer.moveTargetY, float(y0 + 130));
    EXPECT_FLOAT_EQ(driver->pointer.x, before + 40);
}

// --- commands ---------------------------------------------------------------

TEST_F(DriverTest, WaitCommandCountsOnlyCommandsSinceTheClick) {
    struct Case {
        const char* name;
        bool onButton;  // the click lands on a real button
        const char* script;
        int state;
        const char* error;
    } cases[] = {
        {"command from the click", true, "wait 0.1\nclick\nwait_command button 0.5", DemoDriver::Finished, ""},
        {"by control name", true, "wait 0.1\nclick\nwait_command button button1 0.5", DemoDriver::Finished, ""},
        {"other control name", true, "wait 0.1\nclick\nwait_command button other 0.5", DemoDriver::Failed,
         "Zeile 3: Zeitüberschreitung beim Warten auf Kommando button"},
        {"only before the click", false, "wait 0.1\nclick\nwait_command 1000 0.5", DemoDriver::Failed,
         "Zeile 3: Zeitüberschreitung beim Warten auf Kommando 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // A real button or a plain probe, named button1 either way.
        GuiObject* target = c.onButton ? static_cast<GuiObject*>(add(new GuiButton(
                                             nullptr, 1, 100, 100, 120, 40, SDL_Color{90, 90, 90, 255}, "B", nullptr, 0)))
                                       : add(new ProbeWidget(0, 0, 320, 240));
        target->name = "button1";
        attach(c.script);
        begin();
        frameAt(1050);
        // Posted during the wait, before the click: it is recorded, but the wait_command after the
        // click must not accept it.
        root->postCommand(CmdButton, 0, 0, target);  // during the wait, before the click
        // Commands during a run are recorded with the sender's name.
        ASSERT_EQ(driver->runner.recordedCommands.size(), 1u);
        EXPECT_EQ(driver->runner.recordedCommands[0].name, "button1");
        // In the first three cases the click lands on the button and produces a command after the
        // click; in the last the click hits the probe, so only the earlier command exists and the
        // wait times out after 0.5 s.
        runFrames();
        EXPECT_EQ(driver->state(), c.state);
        EXPECT_EQ(driver->error, c.error);
        // Each case tears down before the loop's next start().
        TearDown();
    }
}

TEST_F(DriverTest, OnCommandNamesMenuEntries) {
    start();
    // A free-standing popup with a named entry and an unnamed one, opened on the main window.
    auto* menu = new GuiMenu(nullptr, 5, 10, 10, 150, 10, SDL_Color{230, 230, 230, 255}, "Bearbeiten", nullptr);
    menu->name = "editmenu";
    menu->append(41, "&Rückgängig").name = "edit_undo";
    menu->append(42, "&Wiederholen");
    root->openPopup(menu);
    attach("wait 5");

    root->postCommand(CmdMenu, 41, 0, menu);  // idle: not recorded
    EXPECT_TRUE(driver->runner.recordedCommands.empty());
    begin();
    root->postCommand(CmdMenu, 41, 0, menu);
    root->postCommand(CmdMenu, 42, 0, menu);  // entry without a name
    root->postCommand(CmdMenu, 77, 0, menu);  // no such entry: the menu's name
    root->postCommand(CmdButton, 0, 0, nullptr);  // the window itself
    // Four recordings: the entry's name, empty for an unnamed entry, the menu's name for an
    // unknown id, and empty for a command from the window.
    ASSERT_EQ(driver->runner.recordedCommands.size(), 4u);
    EXPECT_EQ(driver->runner.recordedCommands[0].code, CmdMenu);
    EXPECT_EQ(driver->runner.recordedCommands[0].name, "edit_undo");
    EXPECT_EQ(driver->runner.recordedCommands[1].name, "");
    EXPECT_EQ(driver->runner.recordedCommands[2].name, "editmenu");
    EXPECT_EQ(driver->runner.recordedCommands[3].code, CmdButton);
    EXPECT_EQ(driver->runner.recordedCommands[3].name, "");
}

// --- values and run errors --------------------------------------------------

class DriverValueTest : public DriverTest {
protected:
    void build() {
        start();
        label = add(new GuiLabel(nullptr, -1, 10, 10, 100, 20, SDL_Color{0, 0, 0, 0}, "abc", nullptr, 0));
        label->name = "label";
        auto* b = add(new GuiButton(nullptr, 1, 10, 40, 80, 30, SDL_Color{90, 90, 90, 255}, "B", nullptr, 0));
        b->name = "button1";
        check = add(new GuiCheckBox(nullptr, 2, 10, 80, 80, 20, SDL_Color{90, 90, 90, 255}, "C", nullptr, 0));
        check->name = "check";
        // A widget with sub-items, reached by the script as grid.a and grid.b.c.
        grid = add(new ItemProbe(150, 10, 100, 100));
        grid->name = "grid";
        grid->items = {{"a", "1"}, {"b.c", "2"}};
    }
    GuiLabel* label = nullptr;
    GuiCheckBox* check = nullptr;
    ItemProbe* grid = nullptr;
};

TEST_F(DriverValueTest, SetAndExpectByNameAndItem) {
    build();
    // set on the checkbox takes 1 and presses it; wait_value with 0 s passes at once because the
    // value already matches.
    attach("set label neu\nexpect label neu\nset grid.a 5\nexpect grid.a 5\nexpect grid.b.c 2\n"
           "set check 1\nexpect check 1\nwait_value label neu 0\nfinish");
    begin();
    frameAt(1050);
    EXPECT_EQ(driver->error, "");
    EXPECT_EQ(driver->state(), DemoDriver::Finished);
    EXPECT_EQ(label->text, "neu");
    EXPECT_EQ(grid->items["a"], "5");
    EXPECT_TRUE(check->pressed);
}

TEST_F(DriverValueTest, RunErrorsCarryLineAndExactText) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"expect nichts x", "Zeile 1: Control \"nichts\" nicht gefunden"},
        {"expect nichts.x 1", "Zeile 1: Control \"nichts.x\" nicht gefunden"},
        {"expect button1 1", "Zeile 1: Control \"button1\" hat keinen Wert"},
        {"set button1 1", "Zeile 1: Control \"button1\" hat keinen Wert"},
        {"expect grid.z 1", "Zeile 1: Control \"grid.z\" hat keinen Wert"},
        {"set check vielleicht", "Zeile 1: ungültiger Wert \"vielleicht\" für Control \"check\""},
        {"set grid.z 1", "Zeile 1: Control \"grid.z\" hat keinen Wert"},
        {"wait 0\n\nexpect label \"ab c\"", "Zeile 3: \"label\" hat \"abc\" statt \"ab c\""},
        {"window \"Nirgends\"", "Zeile 1: Fenster \"Nirgends\" nicht gefunden"},
        {"wait_window Nirgends 0.1", "Zeile 1: Zeitüberschreitung bei Öffnen von Fenster \"Nirgends\""},
        {"wait_window_closed GuiEngine 0", "Zeile 1: Zeitüberschreitung bei Schließen von Fenster \"GuiEngine\""},
        {"wait_command menu 0.2", "Zeile 1: Zeitüberschreitung beim Warten auf Kommando menu"},
        {"wait_value label xyz 0.2", "Zeile 1: Zeitüberschreitung: \"label\" hat \"abc\" statt \"xyz\""},
        {"wait_value nichts xyz 5", "Zeile 1: Control \"nichts\" nicht gefunden"},
        {"move_to nichts", "Zeile 1: Control \"nichts\" nicht gefunden"},
    };
    // Every case must fail the run, log the error behind the same prefix and request quit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        build();
        LogCapture log;
        attach(c.script);
        begin();
        runFrames();
        EXPECT_EQ(driver->state(), DemoDriver::Failed);
        EXPECT_EQ(driver->error, c.error);
        EXPECT_TRUE(log.has(std::string("Demo-Fehler in ") + c.error));
        EXPECT_TRUE(engine->quitRequested);
        TearDown();
    }
}

TEST_F(DriverValueTest, MessagesWithNulBytesArePrintedWhole) {
    using namespace std::string_literals;
    const std::string scenes = tempPath("scenes_nul");
    setenv("GUI_DEMO_SCENES", scenes.c_str(), 1);
    // An empty value still turns the trace on.
    setenv("GUI_DEMO_TRACE", "", 1);
    build();
    LogCapture log;
    // The s suffix keeps the embedded NUL bytes; every message must print them escaped as \0
    // instead of cutting the text short.
    attach("scene \"a\0b\"\nset label \"ab\0cd\"\nexpect label x"s);
    begin();
    runFrames();
    EXPECT_EQ(driver->state(), DemoDriver::Failed);
    EXPECT_EQ(driver->error, "Zeile 3: \"label\" hat \"ab\\0cd\" statt \"x\"");
    EXPECT_TRUE(log.has("Demo-Fehler in Zeile 3: \"label\" hat \"ab\\0cd\" statt \"x\""));
    EXPECT_TRUE(log.has("Demo-Szene: a\\0b"));
    EXPECT_EQ(log.startingWith("Demo-Trace Zeile 2: set label ab\\0cd | ").size(), 1u);
    // A scene line is the time since the start tick, a tab and the text: scene runs at 1050, 50 ms
    // after the start at 1000.
    EXPECT_EQ(readFile(scenes), "50\ta\\0b\n");
    std::remove(scenes.c_str());

    // A load error, which the program prints before any window opens.
    DemoDriver d(engine.get());
    // Load errors escape NUL bytes the same way.
    EXPECT_FALSE(d.parseScript("wait 0\nkey \"a\0junk\""s));
    EXPECT_EQ(d.error, "Zeile 2: unbekannte Taste a\\0junk");
}

TEST_F(DriverValueTest, WaitsSucceedWhenTheirConditionComesTrue) {
    build();
    attach("wait_value label spaeter 1\nwait_window Zweites 1\nwait_window_closed Zweites 1\nfinish");
    begin();
    frameAt(1050);
    frameAt(1100);
    // The value changes between frames; the wait sees it on the next tick.
    label->setValue("spaeter");
    frameAt(1150);
    EXPECT_EQ(driver->runner.stepIndex, 1u);
    // A hidden second window with the awaited title ends the wait_window step.
    AppWindow* second = engine->createWindow("Zweites", 0, 0, 100, 80, SDL_WINDOW_HIDDEN, SDL_Color{0, 0, 0, 255});
    frameAt(1200);
    EXPECT_EQ(driver->runner.stepIndex, 2u);
    engine->destroyWindow(second->id);
    frameAt(1250);
    EXPECT_EQ(driver->state(), DemoDriver::Finished);
}

TEST_F(DriverTest, EndOfRunReleasesButtonsQuitsWhenAskedAndGivesTheExitStatus) {
    // Only a run that ended well exits with 0; one the program left before
    // its end (here: still waiting) is no success.
    struct Case {
        bool quitAtEnd;
        const char* script;
        bool interrupt;
        int state;
        bool quits;
        int exitStatus;
    } cases[] = {
        {false, "finish", false, DemoDriver::Finished, false, 0},
        {true, "finish", false, DemoDriver::Finished, true, 0},
        {true, "wait 0", false, DemoDriver::Finished, true, 0},  // end of script
        {false, "mouse_down right\nwait 5", true, DemoDriver::Interrupted, false, 0},
        {true, "mouse_down right\nwait 5", true, DemoDriver::Interrupted, true, 0},
        {false, "expect nirgends \"x\"", false, DemoDriver::Failed, true, 1},
        {false, "wait 5", false, DemoDriver::Running, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Set only when the case asks; SetUp and TearDown unset it.
        if (c.quitAtEnd) setenv("GUI_DEMO_QUIT_AT_END", "1", 1);
        start();
        attach(c.script);
        begin();
        frameAt(1050);
        if (c.interrupt) {
            // mouse_down right leaves the right button's bit, value 4, set.
            EXPECT_EQ(driver->pointer.pressedButtons, 4u);
            engine->injected.clear();
            // Interrupting releases the held button with one injected up event.
            driver->filterUserInput(key(SDLK_ESCAPE));
            ASSERT_EQ(engine->injected.size(), 1u);
            EXPECT_EQ(engine->injected.front().type, SDL_MOUSEBUTTONUP);
            EXPECT_EQ(engine->injected.front().button.button, SDL_BUTTON_RIGHT);
            EXPECT_EQ(driver->pointer.pressedButtons, 0u);
        }
        EXPECT_EQ(driver->state(), c.state);
        EXPECT_EQ(engine->quitRequested, c.quits);
        EXPECT_EQ(driver->exitStatus(), c.exitStatus);
        TearDown();
    }
}

TEST_F(DriverTest, WithoutAScriptTheExitStatusIsZero) {
    start();
    // A driver that never ran exits with 0.
    DemoDriver idle(engine.get());
    EXPECT_EQ(idle.exitStatus(), 0);
}

// --- injected events --------------------------------------------------------

TEST_F(DriverTest, KeyTypeAndWheelEventsAsInjected) {
    start();
    attach("key ctrl+shift+s\ntype \"Grüße!\"\nwheel -2\nmouse_down middle\nmouse_up middle");
    begin();
    frameAt(1050);  // key: both events queued, the rest waits
    ASSERT_EQ(engine->injected.size(), 2u);
    const SDL_Event down = engine->injected[0], up = engine->injected[1];
    EXPECT_EQ(down.type, SDL_KEYDOWN);
    EXPECT_EQ(down.key.state, SDL_PRESSED);
    EXPECT_EQ(up.type, SDL_KEYUP);
    EXPECT_EQ(up.key.state, SDL_RELEASED);
    for (const SDL_Event& e : {down, up}) {
        EXPECT_EQ(e.key.windowID, win->id);
        EXPECT_EQ(e.key.keysym.sym, SDLK_s);
        EXPECT_EQ(e.key.keysym.scancode, SDL_SCANCODE_S);
        // ctrl+shift map to the left-hand modifier flags.
        EXPECT_EQ(e.key.keysym.mod, KMOD_LCTRL | KMOD_LSHIFT);
        EXPECT_EQ(e.key.repeat, 0);
    }
    engine->injected.clear();
    frameAt(1100);  // type
    ASSERT_EQ(engine->injected.size(), 1u);
    EXPECT_EQ(engine->injected[0].type, SDL_TEXTINPUT);
    // The whole UTF-8 string arrives in one text input event.
    EXPECT_STREQ(engine->injected[0].text.text, "Grüße!");
    engine->injected.clear();
    frameAt(1150);  // wheel at the pointer
    ASSERT_EQ(engine->injected.size(), 1u);
    const SDL_MouseWheelEvent w = engine->injected[0].wheel;
    EXPECT_EQ(w.type, SDL_MOUSEWHEEL);
    EXPECT_EQ(w.x, 0);
    EXPECT_EQ(w.y, -2);
    EXPECT_EQ(w.direction, Uint32(SDL_MOUSEWHEEL_NORMAL));
    // The wheel event carries the pointer's window position, still the centre 160,120.
    EXPECT_EQ(w.mouseX, 160);
    EXPECT_EQ(w.mouseY, 120);
    engine->injected.clear();
    frameAt(1200);  // mouse_down middle
    ASSERT_EQ(engine->injected.size(), 1u);
    EXPECT_EQ(engine->injected[0].button.button, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(driver->pointer.pressedButtons, 2u);
    engine->injected.clear();
    frameAt(1250);  // mouse_up middle, then the end
    EXPECT_EQ(countInjected(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(driver->pointer.pressedButtons, 0u);
}

// --- move_to ----------------------------------------------------------------

class DriverMoveToTest : public DriverTest {
protected:
    void build() {
        start(320, 240);
        auto* b = add(new GuiButton(nullptr, 1, 20, 20, 100, 30, SDL_Color{90, 90, 90, 255}, "B", nullptr, 0));
        b->name = "button1";
        // Placed at 400,300, outside the 320x240 window.
        auto* far = add(new ProbeWidget(400, 300, 40, 40));
        far->name = "far";
        // Rows are 25 px high here, as the menu has no font.
        menu = new GuiMenu(nullptr, 5, 10, 10, 150, 10, SDL_Color{230, 230, 230, 255}, "Bearbeiten", nullptr);
        menu->name = "menu";
        menu->append(1, "Eins").name = "eins";
        menu->append(2, "Zwei").name = "zwei";
        menu->append(3, "Drei").name = "drei";
    }
    GuiMenu* menu = nullptr;
};

TEST_F(DriverMoveToTest, MovesToAMenuEntryOfAnOpenMenu) {
    build();
    root->openPopup(menu);
    attach("move_to zwei 0");
    begin();
    frameAt(1050);
    SDL_Rect row{};
    // The row rectangle is window-relative; the pointer goes to its centre, offset by the window's
    // screen position.
    ASSERT_TRUE(menu->itemRect("zwei", row));
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(win->window, &wx, &wy);
    EXPECT_FLOAT_EQ(driver->pointer.x, float(wx + row.x + row.w / 2));
    EXPECT_FLOAT_EQ(driver->pointer.y, float(wy + row.y + row.h / 2));
    // move_to with 0 s produces a single motion event.
    ASSERT_EQ(countInjected(SDL_MOUSEMOTION), 1);
    EXPECT_EQ(engine->injected.back().motion.x, row.x + row.w / 2);
    EXPECT_EQ(engine->injected.back().motion.y, row.y + row.h / 2);
}

TEST_F(DriverMoveToTest, UnreachableControlsAreDescribed) {
    struct Case {
        bool menuOpen;
        const char* script;
        const char* error;
    } cases[] = {
        {true, "move_to button1",
         "Zeile 1: Control \"button1\" nicht erreichbar (Mitte 70,35 trifft GuiMenu \"menu\", offenes Popup)"},
        {false, "move_to far", "Zeile 1: Control \"far\" nicht erreichbar (Mitte 420,320 liegt außerhalb des Fensters)"},
        {false, "move_to zwei", "Zeile 1: Control \"zwei\" nicht gefunden"},  // menu closed
    };
    // button1's centre is 20+100/2, 20+30/2 = 70,35, covered by the open menu at 10,10; far's
    // centre is 400+20, 300+20 = 420,320, outside the window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        build();
        // When the menu stays closed it is deleted here, so its entries cannot be found.
        if (c.menuOpen)
            root->openPopup(menu);
        else
            delete menu;
        attach(c.script);
        begin();
        frameAt(1050);
        EXPECT_EQ(driver->state(), DemoDriver::Failed);
        EXPECT_EQ(driver->error, c.error);
        TearDown();
    }
}

// --- real input while running -----------------------------------------------

TEST_F(DriverTest, RealInputIsDroppedOrInterruptsTheRun) {
    struct Case {
        SDL_Event event;
        const char* name;
    };
    // Case 0 interrupts with a key, case 1 with a mouse press.
    for (int which = 0; which < 2; ++which) {
        start();
        auto* probe = add(new ProbeWidget(0, 0, 320, 240));
        root->setFocus(probe);
        LogCapture log;
        attach("wait 10");
        begin();
        const Case interrupt = which == 0 ? Case{key(SDLK_x), "key"}
                                          : Case{button(SDL_MOUSEBUTTONDOWN, 30, 30), "button"};
        SCOPED_TRACE(interrupt.name);

        // Motion, button release and wheel are taken from the queue and dropped during a run
        // without interrupting it.
        for (const SDL_Event& e : {motion(30, 30), button(SDL_MOUSEBUTTONUP, 30, 30), wheel(30, 30, 1)}) push(e);
        // SDL may answer a poll with "nothing" once before queued events, so
        // allow a few frames; the events must be taken and dropped.
        for (int i = 0; i < 4; ++i) frameAt(clock + 16);
        // None of them is left in SDL's queue.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL), 0);
        EXPECT_TRUE(probe->eventTypes.empty());
        EXPECT_EQ(driver->state(), DemoDriver::Running);

        push(interrupt.event);
        for (int i = 0; i < 4 && driver->state() == DemoDriver::Running; ++i) frameAt(clock + 16);
        EXPECT_EQ(driver->state(), DemoDriver::Interrupted);
        EXPECT_TRUE(log.has("Demo durch Benutzereingabe unterbrochen"));
        EXPECT_EQ(probe->count(interrupt.event.type), 1);  // still reaches the application
        EXPECT_FALSE(engine->quitRequested);

        push(motion(40, 40));  // after the run everything passes
        for (int i = 0; i < 4; ++i) frameAt(clock + 16);
        EXPECT_EQ(probe->count(SDL_MOUSEMOTION), 1);
        TearDown();
    }
}

// --- trace and scenes -------------------------------------------------------

TEST_F(DriverTest, TraceLines) {
    setenv("GUI_DEMO_TRACE", "", 1);
    start(320, 240);
    auto* b = add(new GuiButton(nullptr, 1, 100, 100, 120, 40, SDL_Color{90, 90, 90, 255}, "B", nullptr, 0));
    b->name = "button1";
    AppWindow* second = engine->createWindow("Zweites", 0, 0, 100, 80, SDL_WINDOW_HIDDEN, SDL_Color{0, 0, 0, 255});
    LogCapture log;
    attach("scene \"Erste Szene\"\nmove 5 5 0\nwindow Zweites\nwait 0.1\nmove 1 1");
    begin();
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(win->window, &wx, &wy);
    // Both instant steps run in the first frame; each trace line shows the step, frame number and
    // tick, window position and size, and the control under the cursor.
    frameAt(1050);
    const auto lines = log.startingWith("Demo-Trace");
    ASSERT_EQ(lines.size(), 2u);
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "Demo-Trace Zeile 1: scene Erste Szene | Frame 1, 1050 ms | Fenster %d,%d 320x240 | Cursor 160,120 "
                  "auf GuiButton \"button1\"",
                  wx, wy);
    EXPECT_EQ(lines[0], expected);
    std::snprintf(expected, sizeof expected,
                  "Demo-Trace Zeile 2: move 5 5 0 | Frame 1, 1050 ms | Fenster %d,%d 320x240 | Cursor 160,120 auf "
                  "GuiButton \"button1\"",
                  wx, wy);
    EXPECT_EQ(lines[1], expected);

    frameAt(1100);  // motion delivered; window chosen, wait starts
    frameAt(1150);
    // Destroying the chosen window leaves the last move with no window, which fails the run with
    // that error.
    engine->destroyWindow(second->id);
    runFrames();
    const auto all = log.startingWith("Demo-Trace");
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[4], "Demo-Trace Zeile 5: move 1 1 | kein Fenster");
    EXPECT_EQ(driver->error, "Zeile 5: kein Fenster ausgewählt");
}

TEST_F(DriverTest, SceneLinesGoToTheFileInsteadOfTheCaption) {
    const std::string scenes = tempPath("scenes");
    setenv("GUI_DEMO_SCENES", scenes.c_str(), 1);
    start();
    LogCapture log;
    attach("scene Eins\nwait 0.5\nscene \"Zwei Drei\"");
    begin();
    runFrames();
    EXPECT_EQ(driver->state(), DemoDriver::Finished);
    // Each line is the time since the start tick and the text: 50 for the first scene, and 550
    // after the 0.5 s wait that began at 1050.
    EXPECT_EQ(readFile(scenes), "50\tEins\n550\tZwei Drei\n");
    // The scene text is also logged while a scene file is in use.
    EXPECT_TRUE(log.has("Demo-Szene: Zwei Drei"));
    std::remove(scenes.c_str());
}

TEST_F(DriverTest, UnwritableSceneFileOnlyLogs) {
    setenv("GUI_DEMO_SCENES", "/nonexistent/dir/scenes.txt", 1);
    start();
    LogCapture log;
    attach("scene Eins\nfinish");
    begin();
    runFrames();
    EXPECT_EQ(driver->state(), DemoDriver::Finished);
    // The write failure is logged twice and does not stop the run.
    EXPECT_EQ(log.startingWith("Demo: Szenendatei /nonexistent/dir/scenes.txt nicht schreibbar").size(), 2u);
}

// --- overlay ----------------------------------------------------------------

TEST_F(DriverTest, OverlayDrawsPointerSpriteAndClickRing) {
    start(320, 240);
    attach("mouse_down\nwait 10");
    const SDL_Color bg{200, 200, 200, 255};
    EXPECT_TRUE(sameColor(pixelAt(160, 120), bg));  // idle: nothing drawn
    begin();
    struct Cell {
        int col, row;
        SDL_Color colour;
    } cells[] = {
        {0, 0, {7, 12, 15, 255}},       // tip
        {1, 2, {245, 250, 243, 255}},   // fill
        {1, 0, bg},                     // outside the arrow
        {6, 14, {7, 12, 15, 255}},      // bottom row
        {9, 9, {7, 12, 15, 255}},       // right end of row 9
        {3, 11, bg},                    // the gap in row 11
    };
    // The arrow sprite is drawn at scale 2 from the pointer tip; each cell is checked at both
    // pixel columns of its second pixel row.
    for (const Cell& c : cells)
        for (int dx = 0; dx < 2; ++dx)
            EXPECT_TRUE(sameColor(pixelAt(160 + 2 * c.col + dx, 120 + 2 * c.row + 1), c.colour))
                << c.col << "," << c.row << " " << pixelAt(160 + 2 * c.col + dx, 120 + 2 * c.row + 1);

    frameAt(1050);  // the press: ring with half-size 12, opaque
    EXPECT_DOUBLE_EQ(driver->pointer.clickHighlight, 0.35);
    const SDL_Color ring{240, 208, 91, 255};
    // 148 is 12 left of the centre 160, on the ring's left edge at half-size 12.
    EXPECT_TRUE(sameColor(pixelAt(148, 125), ring)) << pixelAt(148, 125);
    // y 107 lies just above the ring's top at 120 − 12 = 108.
    EXPECT_TRUE(sameColor(pixelAt(150, 107), bg));
    // Nine more 50 ms frames use up the 0.35 highlight.
    for (uint32_t t = 1100; t <= 1500; t += 50) frameAt(t);
    EXPECT_DOUBLE_EQ(driver->pointer.clickHighlight, 0);
    EXPECT_TRUE(sameColor(pixelAt(148, 125), bg));

    driver->filterUserInput(key(SDLK_a));
    EXPECT_TRUE(sameColor(pixelAt(160, 120), bg));  // ended: nothing drawn
}

TEST_F(DriverTest, SceneCaptionFadesInHoldsFadesOutAndIsCleared) {
    start(320, 240);
    if (!defaultFont) GTEST_SKIP() << "no UI font";
    attach("scene Szene\nwait 10");
    begin();
    frameAt(1000);  // the caption starts at tick 1000
    ASSERT_EQ(driver->overlay.sceneCaption, "Szene");
    // The box is centred under the text; its left edge is half the size
    // left of the text. A pixel just inside the box but left of the text:
    TTF_Font* f = GuiEngine::loadFont(16);
    ASSERT_NE(f, nullptr);
    int tw = 0, th = 0;
    TTF_SizeUTF8(f, "Szene", &tw, &th);
    th = TTF_FontHeight(f);
    TTF_CloseFont(f);
    const int x = (320 - tw) / 2 - 6;
    // The caption box is centred at 85 % of the height, 204 in a 240 px window.
    const int y = int(240 * 0.85) - th / 2;
    auto greyAt = [&](uint32_t t) {
        // lastTick sets the time from which the caption's age is taken, so any moment can be
        // checked without running frames.
        driver->runner.lastTick = t;
        return pixelAt(x, y).r;
    };
    struct Case {
        uint32_t tick;
        double factor;
    } cases[] = {{1000, 0}, {1150, 0.5}, {1300, 1}, {2000, 1}, {3200, 1}, {3350, 0.5}};
    for (const auto& c : cases) {
        // The background of 200 darkened by a box alpha of factor · 153: at 0.5 the alpha is 77,
        // giving 200 · (1 − 77/255) ≈ 140.
        const int expected = int(std::lround(200 * (1 - std::lround(c.factor * 153) / 255.0)));
        EXPECT_NEAR(greyAt(c.tick), expected, 2) << c.tick;
    }
    EXPECT_EQ(driver->overlay.captionFontSize, 16);
    // At 2500 ms the caption is over, and its text and font are cleared.
    EXPECT_EQ(greyAt(3500), 200);
    EXPECT_EQ(driver->overlay.sceneCaption, "");
    EXPECT_EQ(driver->overlay.captionFont, nullptr);
}

// Either of driver and engine may go first; neither is left pointing at the
// other (a program declares them in whatever order it likes).
TEST(DemoDriverLifetime, DriverOrEngineMayGoFirst) {
    {
        TestEngine engine;
        {
            DemoDriver driver(&engine);
            engine.automation = &driver;
        }
        // Destroying the driver clears the engine's automation pointer.
        EXPECT_EQ(engine.automation, nullptr);
    }
    auto engine = std::make_unique<TestEngine>();
    DemoDriver driver(engine.get());
    engine->automation = &driver;
    // The engine goes first while the driver still holds its pointer.
    engine.reset();
    SUCCEED() << "the driver outlives its engine without touching it";
}
