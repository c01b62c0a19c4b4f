#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

struct AppWindow;
class AutomationHook;

// The parts of the main loop that are not about windows: where the next
// event comes from (SDL's queue and the injected events of a script), the
// redraw requests of a frame, and how long the loop waits between frames.
// The engine composes it with its windows and its application.
class EventLoop {
public:
    // Asks for the next frame to be drawn (any widget, any time).
    static void requestRedraw();
    // Asked for during this frame.
    static bool redrawRequested();
    // Asked for during the previous frame.
    static bool redrawPending();
    // The frame is over: its requests become the pending ones.
    static void endFrame();
    // SDL_GetTicks at the start of the main loop (for animations).
    static uint32_t startTicks();
    static void markStart();
    // True when SDL's queue holds a focus change of a window.
    static bool focusChangeWaiting();
    // The id of the window an event belongs to; 0 for events that belong
    // to none (quit, clipboard, ...).
    static uint32_t windowOf(const SDL_Event& ev);

    // The next event: an injected one first, unless the window system has
    // already reported a focus change; else SDL's, with a run of pointer
    // motions folded into the last and real input then offered to the
    // automation hook (which may drop it). False when there is none. O(queued
    // motions).
    bool nextEvent(SDL_Event& out, AutomationHook* automation);

    // In wait mode: milliseconds until the loop must run again (0: at once;
    // nothing: only an event can change anything). `busy` says the engine
    // itself has work (windows to close, a quit, a script to play); the
    // windows' widgets name when they next need a tick. O(windows).
    std::optional<uint32_t> idleTime(uint32_t now, bool busy, const std::vector<AppWindow*>& windows) const;
    // Waits after a frame that started at frameStart: the rest of the frame
    // time, or in wait mode until an event or the idle time has passed, but
    // never shorter than a frame.
    static void pace(uint32_t frameStart, int fps, bool waitMode, std::optional<uint32_t> idle);
    // Longest sleep in wait mode on a video driver that cannot wait for an
    // event (offscreen, dummy: SDL polls those every millisecond): the loop
    // looks at its queue this often.
    static constexpr uint32_t PollingDriverSleepMs = 100;
    // How long wait mode sleeps instead of asking SDL to wait, on the named
    // video driver: nothing where SDL waits for real; else until the idle
    // time, at most PollingDriverSleepMs.
    static std::optional<uint32_t> sleepInsteadOfWait(const char* videoDriver, std::optional<uint32_t> idle);

    std::deque<SDL_Event> injected;  // events a script put in, oldest first
};
