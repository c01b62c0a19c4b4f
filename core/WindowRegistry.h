#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AppWindow;
class GuiEngine;
class GuiWindow;

// The one table of the program's windows: every window record in the order
// it was opened, which of them is the main window, and how a record is made
// (SDL window, renderer, root, cairo backing store) and unmade. One per
// process, like the engine; the module-wide names `windowList` and
// `mainWindow` refer into it.
//
// Programs open a handful of windows, so finding one by id walks the list.
class WindowRegistry {
public:
    using RootFactory = std::function<GuiWindow*(AppWindow*, int w, int h, SDL_Color bg)>;
    // Caches keyed by renderer (outside the engine) register here to be
    // released when that renderer's window is destroyed.
    using RendererReleaseHook = void (*)(SDL_Renderer*);

    // The process's windows.
    static WindowRegistry& shared();

    // Opens an SDL window with an accelerated renderer (software under
    // Wine), a root made by makeRoot at (0, 0) with the window's size and
    // colour, and a cleared backing store; registers and returns it. Throws
    // std::runtime_error when SDL cannot make the window or renderer; null
    // when the window has no id.
    AppWindow* open(GuiEngine* engine, const std::string& title, int x, int y, int w, int h, uint32_t flags,
                    SDL_Color bg, const RootFactory& makeRoot);
    // Deletes the root, releases what is kept for the window's renderer,
    // frees the backing store and the SDL objects, and forgets the record.
    void close(AppWindow* aw);
    // The record with that id; null for 0 or an unknown id. O(windows).
    AppWindow* find(uint32_t id) const;
    // The id of the window that is active once `closing` is gone: the
    // oldest other one, else the one with SDL's keyboard focus, else 0.
    uint32_t successorOf(const AppWindow* closing) const;
    // A new backing store of w x h (nothing for the same size or a size
    // below 1) and the renderer's logical size to match.
    static void resizeBackingStore(AppWindow* aw, int w, int h);
    static void addRendererReleaseHook(RendererReleaseHook hook);

    // Once before the first window: under the address sanitizer, keeps the
    // GL libraries loaded to the end so their leak reports stay readable.
    static void prepareGraphics();
    // Gives the window the size asked for on the command line (centred on
    // its display) or the desktop's fullscreen, then a backing store and a
    // root layout to match.
    static void applySize(AppWindow* aw, int w, int h, bool fullscreen);
    // Between the desktop's fullscreen and a window; nothing for null.
    static void toggleFullscreen(AppWindow* aw);
    // True for a window position that asks to be centred on a display.
    static bool isCentredPosition(int pos);
    // Replaces each coordinate that asks to be centred by the one that
    // centres a w x h window on `over`, kept inside its display's usable
    // area; nothing without `over`.
    static void centreOn(AppWindow* over, int& x, int& y, int w, int h);

    std::vector<AppWindow*> windows;  // oldest first
    AppWindow* main = nullptr;         // the first window the program created
};

// The first window the application created.
extern AppWindow*& mainWindow;
// Every registered window, oldest first.
extern std::vector<AppWindow*>& windowList;
