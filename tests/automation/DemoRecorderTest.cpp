// Recording real input as a script: what a run of events comes down to, and
// that the lines read back as the text, keys and names they were made from.
#include "automation/DemoDriver.h"
#include "automation/DemoRecorder.h"
#include "automation/DemoScriptParser.h"

#include "common/GuiTestFixture.h"
#include "core/SyntheticEvent.h"
#include "lists/GuiListCtrl.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string readFile(const std::string& path) {
    // A file that could not be opened reads as an empty string, so an unwritten recording compares
    // as "".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The main window with a named widget at the left, an unnamed one at the
// right and a named list below, and a driver that records into a file.
class Recording : public GuiTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from writing into one
        // file.
        path = (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + "rec_" +
               std::to_string(getpid()) + ".demo";
        // The variable is set before startRecording and is the only place the path is given, yet
        // the recording is later read from this path.
        setenv("GUI_DEMO_RECORD", path.c_str(), 1);
        start(320, 240);
        // The layout decides the lines: x 0 to 100 is "links", x 200 to 300 has no name and so
        // records as points, and the list fills x 0 to 150, y 120 to 220.
        auto* named = add(new ProbeWidget(0, 0, 100, 100));
        named->name = "links";
        add(new ProbeWidget(200, 0, 100, 100));
        list = add(new GuiListCtrl(nullptr, -1, 0, 120, 150, 100, SDL_Color{255, 255, 255, 255}, nullptr));
        list->name = "liste";
        for (const char* item : {"eins", "zwei", "drei"}) list->addItem(-1, item);
        driver = std::make_unique<DemoDriver>(engine.get());
        // When recording cannot start, the reason is in driver->error.
        ASSERT_TRUE(driver->startRecording()) << driver->error;
        ASSERT_TRUE(driver->wanted());
        engine->automation = driver.get();
        frames(1);  // the recorder notes the windows there are
    }
    void TearDown() override {
        // The engine lets go of the driver before it is destroyed. The file is removed only after
        // the fixture has shut the engine down.
        if (engine) engine->automation = nullptr;
        driver.reset();
        GuiTest::TearDown();
        unsetenv("GUI_DEMO_RECORD");
        std::remove(path.c_str());
    }
    // Queues the events as real input and runs the frames that handle them.
    void play(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) push(e);
        // Frames run until SDL's queue is empty, capped at 100 so a stuck queue cannot hang the
        // test. One more frame follows so the last event's handling completes.
        for (int i = 0; i < 100 && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); ++i) frames(1);
        frames(1);
    }
    SDL_Event text(const char* t) { return SyntheticEvent::textInput(win->id, t); }

    std::string path;
    GuiListCtrl* list = nullptr;
    std::unique_ptr<DemoDriver> driver;
};

}  // namespace

TEST_F(Recording, EachRunOfInputComesDownToTheLinesThatPlayItAgain) {
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        const char* lines;
    } cases[] = {
        {"moves end where the pointer rests: a named widget by name",
         {motion(5, 5), motion(20, 30), motion(50, 50)}, "move_to links\n"},
        {"an unnamed widget or the bare window by its point", {motion(250, 50)}, "move 250 50\n"},
        {"a motion to where the pointer is moves nothing",
         {motion(250, 50), button(SDL_MOUSEBUTTONDOWN, 250, 50), button(SDL_MOUSEBUTTONUP, 250, 50), motion(250, 50),
          button(SDL_MOUSEBUTTONDOWN, 250, 50), button(SDL_MOUSEBUTTONUP, 250, 50)},
         "move 250 50\nclick\nclick\n"},
        {"a press and release in one place is a click",
         {motion(50, 50), button(SDL_MOUSEBUTTONDOWN, 50, 50), button(SDL_MOUSEBUTTONUP, 50, 50)},
         "move_to links\nclick\n"},
        {"the other buttons are named",
         {button(SDL_MOUSEBUTTONDOWN, 250, 50, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONUP, 250, 50, SDL_BUTTON_RIGHT)},
         "move 250 50\nclick right\n"},
        {"a drag keeps each point the program saw, reached at once (queued motions are one)",
         {motion(50, 50), button(SDL_MOUSEBUTTONDOWN, 50, 50), motion(60, 50), motion(65, 50), wheel(65, 50, 1),
          motion(70, 55), button(SDL_MOUSEBUTTONUP, 70, 55)},
         "move 50 50\nmouse_down\nmove 65 50 0\nwheel 1\nmove 70 55 0\nmouse_up\n"},
        {"a drag right after a click on a named widget starts from its exact point",
         {motion(40, 40), button(SDL_MOUSEBUTTONDOWN, 40, 40), button(SDL_MOUSEBUTTONUP, 40, 40),
          button(SDL_MOUSEBUTTONDOWN, 40, 40), motion(60, 50), button(SDL_MOUSEBUTTONUP, 60, 50)},
         "move_to links\nclick\nmove 40 40\nmouse_down\nmove 60 50 0\nmouse_up\n"},
        {"a list row by the item name the script language knows", {motion(20, 145)}, "move_to liste.1\n"},
        {"the wheel", {motion(250, 50), wheel(250, 50, -2)}, "move 250 50\nwheel -2\n"},
        {"keys with their modifiers; a key that types is only its text",
         {key(SDLK_a, KMOD_LCTRL), key(SDLK_a, KMOD_LCTRL, SDL_KEYUP), key(SDLK_h), text("h"), key(SDLK_h, 0, SDL_KEYUP),
          key(SDLK_i), text("i"), key(SDLK_RETURN, KMOD_LSHIFT), key(SDLK_LSHIFT)},
         "key ctrl+a\ntype hi\nkey shift+Return\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh file for each case: the recorder starts from nothing.
        driver.reset();
        engine->automation = nullptr;
        driver = std::make_unique<DemoDriver>(engine.get());
        ASSERT_TRUE(driver->startRecording());
        engine->automation = driver.get();
        // As in SetUp, one frame lets the recorder note the open windows before any input arrives.
        frames(1);
        play(c.events);
        EXPECT_EQ(readFile(path), c.lines);
    }
}

TEST_F(Recording, AWindowThatOpensOrClosesAndInputToItGetTheirLines) {
    // Opening the dialog records a wait for it and a switch to it. The key is sent to the dialog's
    // id. Closing it records a wait for the close and a switch back to the main window, which is
    // titled GuiEngine here.
    AppWindow* dialog = engine->createWindow("Frage", 0, 0, 200, 100, SDL_WINDOW_SHOWN, SDL_Color{1, 2, 3, 255});
    ASSERT_NE(dialog, nullptr);
    play({key(SDLK_RETURN, 0, SDL_KEYDOWN, dialog->id)});
    engine->destroyWindow(dialog->id);
    play({motion(250, 50)});
    EXPECT_EQ(readFile(path),
              "wait_window Frage 5\nwindow Frage\nkey Return\nwait_window_closed Frage 5\nwindow GuiEngine\n"
              "move 250 50\n");
}

TEST_F(Recording, APauseOfMoreThanAMomentIsAWait) {
    // Timestamps are in milliseconds. The 2340 ms between the first two events becomes "wait 2.3",
    // while the 160 ms to the third is no pause. The moves to 260 and 270 then become one line at
    // the last point.
    SDL_Event first = motion(250, 50), later = motion(260, 50), soon = motion(270, 50);
    first.common.timestamp = 10000;
    later.common.timestamp = 12340;
    soon.common.timestamp = 12500;
    // Events are handed straight to the driver here, without frames, and each is expected to
    // return true.
    for (const SDL_Event& e : {first, later, soon}) EXPECT_TRUE(driver->filterUserInput(e));
    EXPECT_EQ(readFile(path), "move 250 50\nwait 2.3\nmove 270 50\n");
}

TEST_F(Recording, InjectedEventsAreNotRecorded) {
    // Injected events pass through the engine without counting as recorded input.
    engine->injectEvent(motion(250, 50));
    engine->injectEvent(button(SDL_MOUSEBUTTONDOWN, 250, 50));
    frames(3);
    // The press reached the engine exactly once, so the empty file shows it was left out of the
    // recording, not lost.
    EXPECT_EQ(engine->inputCount(SDL_MOUSEBUTTONDOWN), 1u);
    EXPECT_EQ(readFile(path), "");
}

TEST(DemoRecorderLines, TypedTextReadsBackAsTheSameTextInPiecesTheLanguageTakes) {
    // The texts cover spaces, embedded quotes, backslashes including a trailing one, a lone quote,
    // and long non-ASCII text. Each is split into pieces and quoted as tokens, and joining the
    // parsed pieces must give back the original.
    const std::string texts[] = {
        "hallo", "mit Leerzeichen", "Anführungszeichen \"innen\"", "ein\\Backslash am Ende\\",
        "\"", "über dreißig Zeichen lang, äöü ÄÖÜ und noch viel mehr €€€€€€€€€€€€€€",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string script;
        for (const std::string& piece : DemoRecorder::typePieces(text)) script += "type " + DemoRecorder::token(piece) + "\n";
        std::vector<DemoStep> steps;
        std::string error;
        ASSERT_TRUE(DemoScriptParser::parse(script, steps, error)) << error << "\n" << script;
        std::string typed;
        // Each parsed type step carries its text as its first argument.
        for (const DemoStep& s : steps) typed += s.arguments[0];
        EXPECT_EQ(typed, text);
    }
}

TEST(DemoRecorderLines, KeysReadBackAsTheSameKeyAndModifiers) {
    const struct {
        SDL_Keycode key;
        Uint16 mod;
    } keys[] = {
        {SDLK_a, KMOD_LCTRL},      {SDLK_s, KMOD_RCTRL | KMOD_LSHIFT}, {SDLK_F4, KMOD_LALT},
        {SDLK_RETURN, 0},          {SDLK_KP_PLUS, KMOD_LCTRL},         {SDLK_PLUS, 0},
        {SDLK_TAB, KMOD_RSHIFT},   {SDLK_BACKSPACE, KMOD_NUM},
    };
    for (const auto& k : keys) {
        const std::string spec = DemoRecorder::keySpec(k.key, k.mod);
        SCOPED_TRACE(spec);
        std::vector<DemoStep> steps;
        std::string error;
        ASSERT_TRUE(DemoScriptParser::parse("key " + DemoRecorder::token(spec), steps, error)) << error;
        EXPECT_EQ(steps[0].values.key, k.key);
        // Parsing yields only left-side flags. So KMOD_RCTRL|KMOD_LSHIFT reads back as
        // KMOD_LCTRL|KMOD_LSHIFT, and KMOD_NUM, which is none of ctrl, shift or alt, reads back as
        // 0.
        const Uint16 expected = (k.mod & KMOD_CTRL ? KMOD_LCTRL : 0) | (k.mod & KMOD_SHIFT ? KMOD_LSHIFT : 0) |
                                (k.mod & KMOD_ALT ? KMOD_LALT : 0);
        EXPECT_EQ(steps[0].values.mod, expected);
    }
    // A modifier key pressed on its own has no spec, which is why the lone left shift in the key
    // case of the first test wrote no line.
    EXPECT_EQ(DemoRecorder::keySpec(SDLK_LSHIFT, KMOD_LSHIFT), "") << "a modifier alone is no key of the script";
}
