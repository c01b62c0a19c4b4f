#pragma once

#include "core/CommandLineOptions.h"
#include "core/EngineFonts.h"
#include "core/EventLoop.h"
#include "core/GuiEvent.h"
#include "core/ModalState.h"
#include "core/WindowRegistry.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct AppWindow;
class AutomationHook;
class GuiDialog;
class GuiObject;
class GuiWindow;
class IEditable;

// The application object: starts SDL and the fonts, owns the windows and runs
// the one main loop. An application derives from it and implements drawing
// one window and handling one event.
//
// It is composed of parts with one job each: the fonts (EngineFonts), the
// window table (WindowRegistry), the event source and frame pacing
// (EventLoop), the modal state (ModalState) and the command line
// (CommandLineOptions). The module-wide names `defaultFont`, `uiFace`, `mainWindow`
// and `windowList` refer into the parts.
class GuiEngine {
public:
    // Thrown when the engine cannot start; code 0: SDL_ttf failed.
    struct Error {
        uint32_t code;
    };

    GuiEngine();
    virtual ~GuiEngine();
    // The engine of this process while one lives (there is one at a time);
    // null before the first and after the last.
    static GuiEngine* current();
    // Draws one window: tick and draw its root, then present.
    virtual void renderWindow(AppWindow* w) = 0;
    // Receives every input event routed to w and every command posted in w.
    virtual void handleEvent(AppWindow* w, GuiEvent& ev) = 0;
    // The main loop; returns when it has stopped.
    virtual void run();

    GuiEngine(const GuiEngine&) = delete;
    GuiEngine& operator=(const GuiEngine&) = delete;

private:
    // The parts come first: the names below refer into them.
    EventLoop loop;
    ModalState modality;
    CommandLineOptions commandLine;

public:
    bool quitRequested = false;
    bool stopped = false;
    bool appHasFocus = false;
    uint32_t activeWindowId = 0;
    std::vector<AppWindow*>& windows = WindowRegistry::shared().windows;  // the one window table
    std::vector<uint32_t> pendingClose;
    std::deque<SDL_Event>& injected = loop.injected;
    AutomationHook* automation = nullptr;  // not owned
    int fps = 60;
    // Opt-in for programs that show nothing new most of the time: when no
    // event is queued, nothing asked for a redraw and no widget needs time,
    // the loop sleeps until an event or the nearest time a widget named
    // instead of drawing 60 frames a second. Off by default: the demo
    // animates and draws every frame.
    bool waitForEvents = false;
    int& initialWidth = commandLine.width;
    int& initialHeight = commandLine.height;
    bool& initialFullscreen = commandLine.fullscreen;
    bool initialSizeApplied = false;
    SDL_Keycode fullscreenKey = SDLK_F11;

    // --- fonts (EngineFonts) ----------------------------------------------
    static void setFontData(const void* data, size_t size) { EngineFonts::setFontData(data, size); }
    static TTF_Font* loadFont(int pixelSize) { return EngineFonts::loadFont(pixelSize); }
    static std::string findDataFile(const std::string& relative) { return EngineFonts::findDataFile(relative); }
    static std::string fontPath() { return EngineFonts::fontPath(); }

    // --- command line (CommandLineOptions) ----------------------------------------
    bool parseCommandLine(int& argc, char** argv) { return commandLine.parse(argc, argv); }
    static bool parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen) {
        return CommandLineOptions::parseWindowSize(text, w, h, fullscreen);
    }
    void applyInitialWindowSize();
    void quit() { quitRequested = true; }
    void toggleFullscreen();

    // --- main loop (EventLoop) ---------------------------------------------
    static void requestRedraw() { EventLoop::requestRedraw(); }
    static bool redrawRequested() { return EventLoop::redrawRequested(); }
    static bool redrawPending() { return EventLoop::redrawPending(); }
    // SDL_GetTicks at the start of the main loop (for animations).
    static uint32_t loopStartTicks() { return EventLoop::startTicks(); }
    bool nextEvent(SDL_Event& out) { return loop.nextEvent(out, automation); }
    // True when SDL's queue holds a focus change of a window.
    static bool focusChangeWaiting() { return EventLoop::focusChangeWaiting(); }
    void injectEvent(const SDL_Event& ev) { injected.push_back(ev); }
    // Everything `run` does before its first frame.
    void beginRun();
    // One frame without the sleep: take and dispatch at most one event,
    // close pending windows, tick the driver, draw every window.
    void runFrame();
    // In wait mode: milliseconds until the loop must run again (0: at once;
    // nothing: only an event can change anything).
    std::optional<uint32_t> idleTime(uint32_t now);
    // Everything `run` does after its last frame.
    void endRun();
    // Routes one event to the application for the window it belongs to.
    void dispatchEvent(SDL_Event& ev);
    // True when the event is the fullscreen key and was used for it.
    bool offerFullscreenKey(const SDL_Event& ev);

    // --- windows ---------------------------------------------------------
    AppWindow* createWindow(const std::string& title, int x, int y, int w, int h,
                            uint32_t sdlWindowFlags, SDL_Color bg);
    AppWindow* createDialogWindow(const std::string& title, int x, int y, int w, int h,
                                  uint32_t sdlWindowFlags, SDL_Color bg);
    // The same with a root of the dialog's own class, made by makeRoot for
    // the new record (at 0,0 with the window's size and colour).
    using DialogRootFactory = std::function<GuiDialog*(AppWindow*, int w, int h, SDL_Color bg)>;
    AppWindow* createDialogWindow(const std::string& title, int x, int y, int w, int h,
                                  uint32_t sdlWindowFlags, SDL_Color bg, const DialogRootFactory& makeRoot);
    // The one way a dialog opens: a dialog window (centred on the main
    // window unless x and y say otherwise, and modal for it) with a root
    // made by makeRoot, which may also build the dialog's content; then the
    // dialog becomes modal and its initialFocus gets the keyboard. Null when
    // no window could be made.
    GuiDialog* openModalDialog(const std::string& title, int w, int h, SDL_Color bg, const DialogRootFactory& makeRoot,
                               uint32_t sdlWindowFlags = SDL_WINDOW_SHOWN, int x = SDL_WINDOWPOS_CENTERED,
                               int y = SDL_WINDOWPOS_CENTERED);
    // The same for a dialog class constructed as
    // Dialog(window record, id -1, 0, 0, w, h, bg, args...).
    template <class Dialog, class... Args>
    Dialog* openModal(const std::string& title, int w, int h, SDL_Color bg, const Args&... args) {
        return static_cast<Dialog*>(
            openModalDialog(title, w, h, bg, [&](AppWindow* a, int rw, int rh, SDL_Color c) -> GuiDialog* {
                return new Dialog(a, -1, 0, 0, rw, rh, c, args...);
            }));
    }
    bool destroyWindow(uint32_t id);
    void closeWindowLater(uint32_t id);
    AppWindow* findWindow(uint32_t id) const;

    // --- modality and the text target ----------------------------------------
    // The modal state has one beginning and one end: `setModal` saves the
    // text target and makes the dialog modal; `endModal` ends it and gives
    // the saved text target back. Nothing else writes either.
    GuiObject* modal() const { return modality.modal(); }
    // The editable widget that owns the keyboard, or null.
    IEditable* textTarget() const { return modality.textTarget(); }
    IEditable* savedTextTarget() const { return modality.savedTextTarget(); }
    // Makes the dialog modal; every other window lets go of a held pointer.
    void setModal(GuiObject* dialogRoot);
    // Ends the modal state when dialogRoot is the modal root; false otherwise.
    bool endModal(GuiObject* dialogRoot);
    // A widget took the keyboard (focus or a press); null for none.
    void setTextTarget(IEditable* target) { modality.setTextTarget(target); }
    // Forgets the current and the saved text target where `inside` says so
    // (a subtree or a window about to be deleted).
    void forgetTextTargets(const std::function<bool(GuiObject*)>& inside) { modality.forget(inside); }
    void setModalFor(AppWindow* w);
    void centerOnMainWindow(int& x, int& y, int w, int h);
    // True for a window position that asks to be centred on a display.
    static bool isCentredPosition(int pos) { return WindowRegistry::isCentredPosition(pos); }
    // The window's backing store and root follow its new size.
    void followWindowSize(AppWindow* aw, int w, int h);

    // Caches keyed by renderer (outside the engine) register here to be
    // released when that renderer's window is destroyed.
    using RendererReleaseHook = WindowRegistry::RendererReleaseHook;
    static void addRendererReleaseHook(RendererReleaseHook hook) { WindowRegistry::addRendererReleaseHook(hook); }

private:
    AppWindow* createWindowWithRoot(const std::string& title, int x, int y, int w, int h, uint32_t flags,
                                    SDL_Color bg, const WindowRegistry::RootFactory& makeRoot);
};
