/*
 * Starts SDL, SDL_image and SDL_ttf, then drives the program's single main loop: run calls
 * beginRun, then runFrame and EventLoop::pace until stopped is set, then endRun. Each frame takes
 * at most one event, routes it through dispatchEvent to the derived class's handleEvent for the
 * window the event names (or the active window when it names none), destroys windows queued by
 * closeWindowLater, ticks an automation driver and renders every window. The window table lives in
 * WindowRegistry; the engine keeps the active window id, the pending-close list and the modal
 * state, which destroyWindow ends before a window goes.
 */
#include "core/GuiEngine.h"

#include "core/AppWindow.h"
#include "core/AutomationHook.h"
#include "core/GuiDialog.h"
#include "core/GuiWindow.h"
#include "core/IEditable.h"
#include "core/RendererCaches.h"
#include "core/SyntheticEvent.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>

namespace {

// The engine current() returns; set only once SDL_ttf has started, and cleared by the destructor
// only while it still points at that engine.
GuiEngine* currentEngine = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// Construction

GuiEngine::GuiEngine() {
    WindowRegistry::prepareGraphics();
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1");
    IMG_Init(IMG_INIT_PNG);
    // The destructor does not run for a constructor that throws, so SDL_image and SDL are shut
    // down here before Error code 0 is thrown.
    if (TTF_Init() != 0) {
        IMG_Quit();
        SDL_Quit();
        throw Error{0};
    }
    currentEngine = this;
    EngineFonts::shared().open();
    // Text input is started only when opening the fonts left a default font.
    if (defaultFont) SDL_StartTextInput();
}

GuiEngine::~GuiEngine() {
    // Queued closes are dropped because every window is destroyed below anyway.
    pendingClose.clear();
    // Newest first: dialogs go before the window they belong to.
    while (!windows.empty()) destroyWindow(windows.back()->id);
    // The driver is told after every window is gone and before the fonts close.
    if (automation) automation->engineClosing();
    EngineFonts::shared().close();
    mainWindow = nullptr;
    windowList.clear();
    if (currentEngine == this) currentEngine = nullptr;
    // The libraries stop in the reverse order of their start.
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

GuiEngine* GuiEngine::current() { return currentEngine; }

// ---------------------------------------------------------------------------
// Window size from the command line, fullscreen

void GuiEngine::applyInitialWindowSize() {
    // Runs once: the flag is set before the size is checked, so width 0 and height 600 without
    // fullscreen returns without resizing and a later call does nothing either.
    if (initialSizeApplied || !mainWindow) return;
    initialSizeApplied = true;
    if (!initialFullscreen && (initialWidth < 1 || initialHeight < 1)) return;
    requestRedraw();
    WindowRegistry::applySize(mainWindow, initialWidth, initialHeight, initialFullscreen);
}

void GuiEngine::toggleFullscreen() { WindowRegistry::toggleFullscreen(mainWindow); }

bool GuiEngine::offerFullscreenKey(const SDL_Event& ev) {
    if (ev.type != SDL_KEYDOWN) return false;
    if (fullscreenKey == 0 || ev.key.keysym.sym != fullscreenKey) return false;
    // Only the bare key counts: F11 with Ctrl or Shift reaches the window, and fullscreenKey 0
    // turns the key off.
    if (ev.key.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
    if (!mainWindow || ev.key.windowID != mainWindow->id) return false;
    if (modal() || automation) return false;
    // A repeat is consumed without toggling, so holding the key toggles once.
    if (!ev.key.repeat) toggleFullscreen();
    return true;
}

// ---------------------------------------------------------------------------
// Main loop

void GuiEngine::run() {
    beginRun();
    while (!stopped) {
        const uint32_t frameStart = SDL_GetTicks();
        runFrame();
        // The idle time is asked only in wait mode and measured after the frame ran; otherwise
        // pace gets 0.
        const bool waiting = waitForEvents && !stopped;
        EventLoop::pace(frameStart, fps, waiting, waiting ? idleTime(SDL_GetTicks()) : std::optional<uint32_t>(0));
    }
    endRun();
}

std::optional<uint32_t> GuiEngine::idleTime(uint32_t now) {
    // A driver waits for its start gate or plays its script frame by frame.
    const bool scriptActive = automation && automation->active();
    return loop.idleTime(now, !pendingClose.empty() || quitRequested || scriptActive, windowList);
}

void GuiEngine::beginRun() {
    EngineFonts::startMessages();
    SDL_Event dropped;
    SDL_PollEvent(&dropped);
    applyInitialWindowSize();
    EventLoop::markStart();
}

void GuiEngine::runFrame() {
    SDL_Event ev;
    if (nextEvent(ev)) {
        dispatchEvent(ev);
        std::vector<uint32_t> closing;
        closing.swap(pendingClose);
        // The list is swapped out first, so a closeWindowLater made while windows are destroyed
        // lands in the fresh list for a later frame. Queued closes are handled only in a frame
        // that dispatched an event.
        for (uint32_t id : closing) destroyWindow(id);
    }

    if (automation) {
        // While a script runs every frame is redrawn.
        if (automation->state() == AutomationHook::Running) requestRedraw();
        automation->tick(SDL_GetTicks());
    }

    if (quitRequested && !stopped) {
        // Tell every window the program is closing, once.
        SDL_Event close = SyntheticEvent::windowEvent(0, SDL_WINDOWEVENT_CLOSE);
        // A copy is walked because a window's handling of the close may open or destroy windows;
        // each gets the event with windowId 0.
        std::vector<AppWindow*> all = windowList;
        for (AppWindow* aw : all) {
            GuiEvent ge;
            ge.sdl = &close;
            handleEvent(aw, ge);
        }
        // Set in the same frame, so the windows are still drawn once before run leaves its loop.
        stopped = true;
    }

    // renderWindow may open windows; index so a grown list stays valid.
    for (size_t i = 0; i < windowList.size(); ++i) {
        AppWindow* aw = windowList[i];
        int w = 0, h = 0;
        SDL_GetWindowSize(aw->window, &w, &h);
        // The size is also polled here, catching a change that came without SIZE_CHANGED; a zero
        // size, as a minimised window may report, is ignored.
        if (w > 0 && h > 0 && (w != aw->w || h != aw->h)) followWindowSize(aw, w, h);
        renderWindow(aw);
        RendererCaches::endFrame(aw->renderer);
    }

    EventLoop::endFrame();
}

void GuiEngine::endRun() {
    RendererCaches::releaseAll();
    SDL_StopTextInput();
}

void GuiEngine::dispatchEvent(SDL_Event& ev) {
    // Every event asks for a redraw, so wait mode draws after any input.
    requestRedraw();

    if (ev.type == SDL_WINDOWEVENT) {
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // Closing any window ends the program; the close itself is
            // broadcast to every window by the loop.
            ev.window.event = SDL_WINDOWEVENT_NONE;
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (AppWindow* aw = findWindow(ev.window.windowID)) followWindowSize(aw, ev.window.data1, ev.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            activeWindowId = ev.window.windowID;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The window system lost what the window showed.
            if (AppWindow* aw = findWindow(ev.window.windowID)) aw->root->damageAll();
            break;
        default: break;
        }
    } else if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
        // Both events mean the renderer's textures may be gone, so every root is told to rebuild
        // its pictures.
        for (AppWindow* aw : windowList)
            if (aw->root) aw->root->picturesLost();
    } else if (ev.type == SDL_MOUSEBUTTONDOWN) {
        activeWindowId = ev.button.windowID;
    }
    // With no active window yet, the one SDL says holds the keyboard becomes active.
    if (activeWindowId == 0) {
        if (SDL_Window* focused = SDL_GetKeyboardFocus()) activeWindowId = SDL_GetWindowID(focused);
    }

    const uint32_t windowId = EventLoop::windowOf(ev);
    // The fullscreen key is checked before routing, so a consumed press never reaches any window.
    const bool consumed = offerFullscreenKey(ev);
    if (consumed) return;

    // An event naming a window goes to that window only and is dropped when the id is unknown; it
    // never falls back to the active window.
    if (windowId != 0) {
        if (AppWindow* aw = findWindow(windowId)) {
            GuiEvent ge;
            ge.windowId = windowId;
            ge.sdl = &ev;
            handleEvent(aw, ge);
        }
        return;
    }
    if (AppWindow* aw = findWindow(activeWindowId)) {
        GuiEvent ge;
        ge.sdl = &ev;
        handleEvent(aw, ge);
    } else if (ev.type == SDL_QUIT) {
        quitRequested = true;
    }
}

// ---------------------------------------------------------------------------
// Windows

AppWindow* GuiEngine::findWindow(uint32_t id) const { return WindowRegistry::shared().find(id); }

AppWindow* GuiEngine::createWindow(const std::string& title, int x, int y, int w, int h,
                                   uint32_t sdlWindowFlags, SDL_Color bg) {
    return createWindowWithRoot(title, x, y, w, h, sdlWindowFlags, bg,
                                [](AppWindow* aw, int rw, int rh, SDL_Color c) -> GuiWindow* {
                                    return new GuiWindow(aw, 0, 0, rw, rh, c);
                                });
}

AppWindow* GuiEngine::createDialogWindow(const std::string& title, int x, int y, int w, int h,
                                         uint32_t sdlWindowFlags, SDL_Color bg) {
    return createDialogWindow(title, x, y, w, h, sdlWindowFlags, bg,
                              [](AppWindow* aw, int rw, int rh, SDL_Color c) -> GuiDialog* {
                                  return new GuiDialog(aw, 0, 0, rw, rh, c);
                              });
}

AppWindow* GuiEngine::createDialogWindow(const std::string& title, int x, int y, int w, int h,
                                         uint32_t sdlWindowFlags, SDL_Color bg, const DialogRootFactory& makeRoot) {
    // x and y are adjusted in place before the window exists.
    centerOnMainWindow(x, y, w, h);
    AppWindow* aw = createWindowWithRoot(title, x, y, w, h, sdlWindowFlags, bg,
                                         [&makeRoot](AppWindow* a, int rw, int rh, SDL_Color c) -> GuiWindow* {
                                             return makeRoot(a, rw, rh, c);
                                         });
    // Ties the window to the main one at the window-system level; the engine's own modal state is
    // begun separately by setModal.
    if (aw) setModalFor(aw);
    return aw;
}

GuiDialog* GuiEngine::openModalDialog(const std::string& title, int w, int h, SDL_Color bg,
                                      const DialogRootFactory& makeRoot, uint32_t sdlWindowFlags, int x, int y) {
    AppWindow* aw = createDialogWindow(title, x, y, w, h, sdlWindowFlags, bg, makeRoot);
    if (!aw) return nullptr;
    // The cast holds because DialogRootFactory can only return a GuiDialog.
    auto* dialog = static_cast<GuiDialog*>(aw->root);
    // Modal before the focus: focusing makes a field the text target, and
    // the modal state must save the main window's one to give back, not it.
    setModal(dialog);
    if (dialog->initialFocus) dialog->setFocus(dialog->initialFocus);
    return dialog;
}

AppWindow* GuiEngine::createWindowWithRoot(const std::string& title, int x, int y, int w, int h, uint32_t flags,
                                           SDL_Color bg, const WindowRegistry::RootFactory& makeRoot) {
    requestRedraw();
    AppWindow* aw = WindowRegistry::shared().open(this, title, x, y, w, h, flags, bg, makeRoot);
    // The first window opened becomes active when none is.
    if (aw && activeWindowId == 0) activeWindowId = aw->id;
    return aw;
}

bool GuiEngine::destroyWindow(uint32_t id) {
    requestRedraw();
    AppWindow* aw = findWindow(id);
    if (!aw) return false;

    // The active id moves to the registry's successor before the record goes.
    if (activeWindowId == id) activeWindowId = WindowRegistry::shared().successorOf(aw);
    // Ending the modal state first gives the saved text target back; then any target inside the
    // window is forgotten so none points into deleted widgets.
    endModal(aw->root);
    forgetTextTargets([aw](GuiObject* obj) { return obj->window && obj->window->appWindow == aw; });
    WindowRegistry::shared().close(aw);
    return true;
}

void GuiEngine::closeWindowLater(uint32_t id) { pendingClose.push_back(id); }

void GuiEngine::setModal(GuiObject* dialogRoot) {
    requestRedraw();
    modality.begin(dialogRoot);
    // A press held in another window is let go, so that window cannot keep the pointer while the
    // dialog is modal.
    for (AppWindow* aw : windowList)
        if (aw->root != dialogRoot) aw->root->cancelCapture();
}

bool GuiEngine::endModal(GuiObject* dialogRoot) {
    // False, with no redraw, when dialogRoot is not the modal root.
    if (!modality.end(dialogRoot)) return false;
    requestRedraw();
    return true;
}

void GuiEngine::setModalFor(AppWindow* w) {
    // Does nothing for the main window itself or while there is no main window.
    if (!w || !mainWindow || !mainWindow->window || w == mainWindow) return;
    SDL_SetWindowModalFor(w->window, mainWindow->window);
}

void GuiEngine::centerOnMainWindow(int& x, int& y, int w, int h) { WindowRegistry::centreOn(mainWindow, x, y, w, h); }

void GuiEngine::followWindowSize(AppWindow* aw, int w, int h) {
    requestRedraw();
    // The backing store gets the new size before the root lays out for it.
    WindowRegistry::resizeBackingStore(aw, w, h);
    aw->root->resize(aw->renderer, w, h);
}
