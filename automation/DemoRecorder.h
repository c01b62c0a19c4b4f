#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GuiEngine;
struct AppWindow;

// Writes what a person does as a script that plays it again
// (GUI_DEMO_RECORD): the real input the program goes on to handle, never
// the events a script injects. Pointer moves come down to the points where
// the pointer rests or acts, as `move_to NAME` where a named control or item
// lies under it and a click aims there again, otherwise as `move X Y`; a
// press and release in one place is a `click`, and a drag keeps its exact
// points. Typed text comes as `type` lines, other keys as `key` with their
// modifiers; a change of the window the input goes to, a window that opens
// or closes, and a pause of more than kPauseSeconds get their lines too.
//
// Every line is in the file as soon as its input is seen: the last line, or
// the move and press of a gesture still going on, is written again when the
// gesture goes on (a move that goes further, a press that turns into a click,
// text that grows), so a crash loses nothing.
class DemoRecorder {
public:
    static constexpr double kPauseSeconds = 1.0;
    // What `wait_window` and `wait_window_closed` allow.
    static constexpr const char* kWindowSeconds = "5";

    // Reads GUI_DEMO_RECORD.
    explicit DemoRecorder(GuiEngine* engine);
    ~DemoRecorder();
    DemoRecorder(const DemoRecorder&) = delete;
    DemoRecorder& operator=(const DemoRecorder&) = delete;

    // GUI_DEMO_RECORD names a file.
    bool wanted() const { return !path.empty(); }
    // Creates or empties the file; false with the message when it cannot.
    bool open(std::string& message);
    bool recording() const { return file != nullptr; }

    // A real input event the program is about to handle.
    void record(const SDL_Event& ev);
    // Once per frame: notes windows that opened or closed.
    void tick(uint32_t nowMs);
    // The engine goes: nothing is looked up in it any more.
    void engineClosing() { engine = nullptr; }

    // --- the text of the lines, pure so that it can be checked alone ----------
    // A script token: as it is, or in quotes where blanks, quotes or an empty
    // text need them.
    static std::string token(std::string_view text);
    // "ctrl+shift+s"; modifier keys alone have none (empty).
    static std::string keySpec(SDL_Keycode key, Uint16 mod);
    // Typed text in pieces the language takes as one `type` argument each:
    // shorter than its limit, whole UTF-8 characters, and a backslash, which
    // could take a closing quote with it, alone.
    static std::vector<std::string> typePieces(std::string_view text);

private:
    enum class Open { None, Move, Press, Text };

    // The line of a pointer at rest: `move_to NAME` where a click at the
    // control's or item's click point reaches what lies under the pointer,
    // `move X Y` otherwise and during a drag.
    std::string moveLine(AppWindow* aw, SDL_Point p) const;
    static std::string exactMove(SDL_Point p);
    static std::string buttonWord(int button);

    void pointerMoved(AppWindow* aw, SDL_Point p);
    void buttonDown(AppWindow* aw, int button, SDL_Point p);
    void buttonUp(int button);
    void keyDown(const SDL_KeyboardEvent& key);
    void typed(std::string_view text);

    // Settles the open gesture: its lines stay as they are.
    void settle();
    // Writes the open lines again, from where they start.
    void rewrite();
    // Settles and writes a line of its own.
    void append(const std::string& line);

    GuiEngine* engine;          // not owned
    std::string path;
    std::FILE* file = nullptr;
    long openStart = 0;         // file offset of the open lines
    std::vector<std::string> openLines;
    Open openKind = Open::None;
    std::string openText;       // the text of the open `type` line
    int openButton = 0;
    SDL_Point pressedAt{};
    uint32_t pointerWindow = 0;  // where the last motion or press was
    SDL_Point pointerAt{};

    uint32_t window = 0;        // the window the script's input goes to
    uint32_t pressedButtons = 0;
    bool hasInput = false;
    uint32_t lastInputMs = 0;
    bool windowsKnown = false;
    std::vector<std::pair<uint32_t, std::string>> windows;  // id, title
};
