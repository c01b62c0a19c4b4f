/*
 * Creates and destroys window records and keeps the process's list of them, with helpers that size
 * and centre windows and switch them to fullscreen. open builds the SDL window, renderer, root and
 * a cairo ARGB32 surface over a calloc'd buffer, and unwinds what it made when a step fails. close
 * undoes all of it, running RendererCaches and the registered hooks before the renderer goes.
 * mainWindow and windowList are references into the file's registry object.
 */
#include "core/WindowRegistry.h"

#include "core/AppWindow.h"
#include "core/GuiWindow.h"
#include "core/RendererCaches.h"

#include <SDL2/SDL_log.h>
#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// Constant-initialised, so the names below are usable at any time.
WindowRegistry registry;

// A function-local static, so hooks registered during other files' static initialisation find the
// vector already built.
std::vector<WindowRegistry::RendererReleaseHook>& rendererReleaseHooks() {
    static std::vector<WindowRegistry::RendererReleaseHook> hooks;
    return hooks;
}

// The context goes before the surface it draws on, then the pixel memory under the surface; the
// nulls make a second call harmless.
void freeBackingStore(AppWindow* aw) {
    if (aw->cr) cairo_destroy(aw->cr);
    if (aw->surface) cairo_surface_destroy(aw->surface);
    std::free(aw->pixels);
    aw->cr = nullptr;
    aw->surface = nullptr;
    aw->pixels = nullptr;
}

// The stride is w*4 bytes, four per ARGB32 pixel, and calloc starts the store fully transparent;
// 1900 x 960 takes 7,296,000 bytes.
void allocBackingStore(AppWindow* aw, int w, int h) {
    aw->pixels = std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h), 4);
    aw->surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(aw->pixels),
                                                      CAIRO_FORMAT_ARGB32, w, h, w * 4);
    aw->cr = cairo_create(aw->surface);
}

#if defined(__SANITIZE_ADDRESS__)
// SDL unloads the GL libraries in SDL_Quit; what the drivers keep for the
// life of the process would then be reported as leaks from an unknown module
// that no suppression can name. Pinning them keeps the reports attributable.
void pinGraphicsLibrariesForLeakReports() {
    // RTLD_NODELETE keeps each library mapped after dlclose, so the dlopen/dlclose pair only pins
    // it; names that fail to load are skipped.
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0", "libGLESv2.so.2",
                            "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        if (void* handle = dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) dlclose(handle);
    }
}
#else
void pinGraphicsLibrariesForLeakReports() {}

#endif

}  // namespace

AppWindow*& mainWindow = registry.main;
std::vector<AppWindow*>& windowList = registry.windows;

WindowRegistry& WindowRegistry::shared() { return registry; }

AppWindow* WindowRegistry::find(uint32_t id) const {
    if (id == 0) return nullptr;
    for (AppWindow* aw : windows)
        if (aw->id == id) return aw;
    return nullptr;
}

uint32_t WindowRegistry::successorOf(const AppWindow* closing) const {
    for (AppWindow* other : windows)
        if (other != closing) return other->id;
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (focused && (!closing || focused != closing->window)) return SDL_GetWindowID(focused);
    return 0;
}

AppWindow* WindowRegistry::open(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                                uint32_t flags, SDL_Color bg, const RootFactory& makeRoot) {
    auto* aw = new AppWindow();
    aw->window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!aw->window) {
        std::string err = SDL_GetError();
        delete aw;
        throw std::runtime_error(err);
    }
    // Only the presence of WINEUSERNAME counts; its value is never looked at.
    uint32_t rflags = std::getenv("WINEUSERNAME") ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    aw->renderer = SDL_CreateRenderer(aw->window, -1, rflags);
    if (!aw->renderer) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(aw->window);
        delete aw;
        throw std::runtime_error(err);
    }
    // The record is stored on the SDL window under the key AppWindow, so code holding only the
    // SDL_Window can reach it; close clears it again.
    SDL_SetWindowData(aw->window, "AppWindow", aw);
    SDL_RenderSetLogicalSize(aw->renderer, w, h);
    aw->w = w;
    aw->h = h;
    aw->engine = engine;
    // makeRoot sees the record with window, renderer, size and engine set, but with no backing
    // store and no id assigned yet.
    aw->root = makeRoot(aw, w, h, bg);

    allocBackingStore(aw, w, h);
    aw->id = SDL_GetWindowID(aw->window);
    // A window without an id could never be found, so everything made so far is undone and null is
    // returned instead of throwing.
    if (aw->id == 0) {
        delete aw->root;
        freeBackingStore(aw);
        SDL_DestroyRenderer(aw->renderer);
        SDL_DestroyWindow(aw->window);
        delete aw;
        return nullptr;
    }
    aw->title = title;
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "0");
    SDL_RenderSetIntegerScale(aw->renderer, SDL_TRUE);
    SDL_SetRenderDrawBlendMode(aw->renderer, SDL_BLENDMODE_BLEND);
    SDL_RaiseWindow(aw->window);
    cairo_set_operator(aw->cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(aw->cr);
    cairo_set_operator(aw->cr, CAIRO_OPERATOR_OVER);
    windows.push_back(aw);
    return aw;
}

void WindowRegistry::close(AppWindow* aw) {
    // Unlinked first, so nothing that walks the list meets a record that is half torn down.
    windows.erase(std::remove(windows.begin(), windows.end(), aw), windows.end());
    if (main == aw) main = nullptr;

    delete aw->root;
    aw->root = nullptr;

    // Caches and hooks still get a live renderer; it is destroyed only after they have dropped
    // what they keep for it.
    RendererCaches::release(aw->renderer);
    for (RendererReleaseHook hook : rendererReleaseHooks()) hook(aw->renderer);

    freeBackingStore(aw);
    SDL_SetWindowData(aw->window, "AppWindow", nullptr);
    SDL_DestroyRenderer(aw->renderer);
    SDL_DestroyWindow(aw->window);
    delete aw;
}

void WindowRegistry::resizeBackingStore(AppWindow* aw, int w, int h) {
    // Null, non-positive or unchanged sizes return early and keep the old store; otherwise the new
    // store starts empty, with nothing copied over.
    if (!aw || w < 1 || h < 1 || (w == aw->w && h == aw->h)) return;
    freeBackingStore(aw);
    allocBackingStore(aw, w, h);
    aw->w = w;
    aw->h = h;
    SDL_RenderSetLogicalSize(aw->renderer, w, h);
}

void WindowRegistry::addRendererReleaseHook(RendererReleaseHook hook) {
    auto& hooks = rendererReleaseHooks();
    // Null and duplicate hooks are ignored, so a cache that registers twice is released once per
    // renderer.
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void WindowRegistry::prepareGraphics() { pinGraphicsLibrariesForLeakReports(); }

void WindowRegistry::applySize(AppWindow* aw, int w, int h, bool fullscreen) {
    if (!aw) return;
    SDL_Window* win = aw->window;
    if (fullscreen) {
        if (SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            SDL_Log("Desktop-Vollbild fehlgeschlagen: %s", SDL_GetError());
    } else {
        int display = SDL_GetWindowDisplayIndex(win);
        if (display < 0) display = 0;
        SDL_SetWindowSize(win, w, h);
        SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    // The size is read back from SDL rather than taken from w and h, because fullscreen or the
    // window manager may grant a different one.
    int nw = 0, nh = 0;
    SDL_GetWindowSize(win, &nw, &nh);
    resizeBackingStore(aw, nw, nh);
    aw->root->resize(aw->renderer, nw, nh);
}

void WindowRegistry::toggleFullscreen(AppWindow* aw) {
    if (!aw) return;
    const uint32_t flags = SDL_GetWindowFlags(aw->window);
    const bool full = flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(aw->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        SDL_Log("Fenstermodus konnte nicht gewechselt werden: %s", SDL_GetError());
}

bool WindowRegistry::isCentredPosition(int pos) {
    // SDL_WINDOWPOS_CENTERED and SDL_WINDOWPOS_CENTERED_DISPLAY(n) alike.
    return (static_cast<unsigned>(pos) & 0xFFFF0000u) == SDL_WINDOWPOS_CENTERED_MASK;
}

// Centres on over's rectangle, then clamps so the right and bottom edges stay inside the usable
// bounds, with left and top winning for a window too large. Example: over at (100,50) sized
// 800x600 puts a 400x300 window at (300,200).
void WindowRegistry::centreOn(AppWindow* over, int& x, int& y, int w, int h) {
    if (!over) return;
    int mx = 0, my = 0, mw = 0, mh = 0;
    SDL_GetWindowPosition(over->window, &mx, &my);
    SDL_GetWindowSize(over->window, &mw, &mh);
    SDL_Rect bounds{0, 0, 0, 0};
    int display = SDL_GetWindowDisplayIndex(over->window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) bounds = SDL_Rect{0, 0, 0, 0};
    int cx = (mw - w) / 2 + mx;
    int cy = (mh - h) / 2 + my;
    if (bounds.w > 0 && bounds.h > 0) {
        cx = std::max(std::min(cx, bounds.x + bounds.w - w), bounds.x);
        cy = std::max(std::min(cy, bounds.y + bounds.h - h), bounds.y);
    }
    if (isCentredPosition(x)) x = cx;
    if (isCentredPosition(y)) y = cy;
}
