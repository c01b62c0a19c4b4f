// Costs of a list control with 100, 10,000 and 1,000,000 items: filling it,
// and one wheel step, one thumb-drag step and one selection click, each
// followed by the draw that shows it. The per-step figures should not grow
// with the number of items. Last, the floor an immediate-mode list reaches
// in the same window and run, to compare a step with.
//
// Run from the build directory (it holds data/fonts/Vera.ttf):
//   cd build && ./bench/ListCtrlBench

#include "bench/BenchStop.h"
#include "bench/BenchWindow.h"
#include "bench/ProcessClock.h"
#include "core/AppWindow.h"
#include "core/GuiApplication.h"
#include "core/GuiWindow.h"
#include "core/SyntheticEvent.h"
#include "lists/GuiListCtrl.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class BenchEngine : public GuiApplication {
protected:
    void onDrawn(AppWindow*, SDL_Renderer* r) override {
        // Reading one pixel back waits until the drawing is done.
        SDL_Rect one{0, 0, 1, 1};
        Uint32 px = 0;
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &px, 4);
    }
};

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

struct Figures {
    double addAllMs, firstDrawUs, remeasureMs, wheelUs, wheelCpuUs, dragUs, clickUs;
};

Figures measure(BenchEngine& engine, AppWindow* aw, int count) {
    constexpr int steps = 200;
    Figures f{};
    auto* list = new GuiListCtrl(nullptr, 1, 10, 10, 300, 400, SDL_Color{255, 255, 255, 255}, defaultFont);
    aw->root->add(list);
    engine.renderWindow(aw);

    auto t0 = Clock::now();
    for (int i = 0; i < count; ++i) list->addItem(-1, "Eintrag " + std::to_string(i));
    list->addItem(-1, "Eintrag LAST, breiter als die Liste, damit beide Balken erscheinen");
    f.addAllMs = microsSince(t0) / 1000.0;

    t0 = Clock::now();
    engine.renderWindow(aw);
    f.firstDrawUs = microsSince(t0);

    t0 = Clock::now();
    list->updateFont();  // measures every item, as a naive bar update would
    f.remeasureMs = microsSince(t0) / 1000.0;
    engine.renderWindow(aw);

    list->setSelection((count + 1) / 2);
    engine.renderWindow(aw);
    t0 = Clock::now();
    const double cpu0 = ProcessClock::cpuSeconds();
    for (int i = 0; i < steps; ++i) {
        SDL_Event e = SyntheticEvent::wheel(aw->id, 50, 50, i % 2 ? 1 : -1);
        engine.dispatchEvent(e);
        engine.renderWindow(aw);
    }
    f.wheelCpuUs = (ProcessClock::cpuSeconds() - cpu0) * 1e6 / steps;
    f.wheelUs = microsSince(t0) / steps;

    const int grabX = list->vbar.thumbX + 3, grabY = list->vbar.thumbY + 3;
    SDL_Event down = SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, aw->id, grabX, grabY);
    engine.dispatchEvent(down);
    t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        SDL_Event e = SyntheticEvent::motion(aw->id, grabX, grabY + (i % 2 ? 0 : 1));
        engine.dispatchEvent(e);
        engine.renderWindow(aw);
    }
    f.dragUs = microsSince(t0) / steps;
    SDL_Event up = SyntheticEvent::button(SDL_MOUSEBUTTONUP, aw->id, grabX, grabY);
    engine.dispatchEvent(up);

    t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        const int y = 10 + 5 + (i % 10) * list->rowHeight;
        SDL_Event d = SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, aw->id, 40, y);
        SDL_Event u = SyntheticEvent::button(SDL_MOUSEBUTTONUP, aw->id, 40, y);
        engine.dispatchEvent(d);
        engine.dispatchEvent(u);
        engine.renderWindow(aw);
    }
    f.clickUs = microsSince(t0) / steps;

    list->destroyLater();
    aw->root->processRemovals();
    return f;
}

// What an immediate-mode list costs on this renderer in the same window: the
// rectangles one wheel step of the list fills (background, selection band,
// both bars), 20 row texts copied from one texture, present, finish; rows
// move by a few pixels each frame. The floor to compare a step with.
double immediateStepUs(AppWindow* aw, int steps) {
    SDL_Renderer* r = aw->renderer;
    SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormat(0, 256, 20 * 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 20; ++i) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(defaultFont, ("Eintrag " + std::to_string(500000 + i)).c_str(),
                                                   SDL_Color{0, 0, 0, 255});
        if (!line) continue;
        SDL_Rect at{0, i * 16, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, rows, &at);
        SDL_FreeSurface(line);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, rows);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(rows);
    const SDL_Rect list{10, 10, 300, 400};
    auto fill = [r](SDL_Rect rc, Uint8 red, Uint8 green, Uint8 blue) {
        SDL_SetRenderDrawColor(r, red, green, blue, 255);
        SDL_RenderFillRect(r, &rc);
    };
    const auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        SDL_RenderSetClipRect(r, &list);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        fill(list, 255, 255, 255);
        fill(SDL_Rect{10, 10 + 7 * 19 + (i % 2) * 3, 286, 19}, 0, 120, 215);
        fill(SDL_Rect{296, 10, 14, 386}, 230, 230, 230);
        fill(SDL_Rect{296, 139 + i % 2, 14, 70}, 160, 160, 160);
        fill(SDL_Rect{10, 396, 286, 14}, 230, 230, 230);
        fill(SDL_Rect{10, 396, 177, 14}, 160, 160, 160);
        fill(SDL_Rect{296, 396, 14, 14}, 230, 230, 230);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (int row = 0; row < 20; ++row) {
            const SDL_Rect src{0, row * 16, 90, 15}, dst{14, 12 + row * 19 + (i % 2) * 3, 90, 15};
            SDL_RenderCopy(r, texture, &src, &dst);
        }
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderPresent(r);
        SDL_Rect one{0, 0, 1, 1};
        Uint32 px = 0;
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &px, 4);
    }
    const double us = microsSince(t0) / steps;
    SDL_DestroyTexture(texture);
    aw->root->damageAll();
    return us;
}

}  // namespace

int main() {
    BenchWindow::prepare();
    BenchEngine engine;
    AppWindow* aw = BenchWindow::open(engine, "ListCtrlBench", 400, 480);
    if (!aw) return 1;

    measure(engine, aw, 100);  // warm-up: shaders, glyph caches, first textures

    std::printf("%10s %12s %12s %14s %14s %14s %14s %14s\n", "items", "add all ms", "1st draw us",
                "remeasure ms", "wheel+draw us", "  (CPU us)", "drag+draw us", "click+draw us");
    for (int count : {100, 10000, 1000000}) {
        if (BenchStop::requested()) break;
        const Figures f = measure(engine, aw, count);
        std::printf("%10d %12.2f %12.1f %14.2f %14.1f %14.1f %14.1f %14.1f\n", count, f.addAllMs, f.firstDrawUs,
                    f.remeasureMs, f.wheelUs, f.wheelCpuUs, f.dragUs, f.clickUs);
    }
    if (!BenchStop::requested())
        std::printf("immediate-mode floor in the same window (fills and 20 row texts, present): %.1f us\n",
                    immediateStepUs(aw, 200));
    std::printf("wheel+draw: wall time of the main thread; CPU: the whole process's (all threads)\n");
    std::printf("remeasure: measuring every item once, which the list never does while adding,\n"
                "scrolling or drawing (only updateFont does it)\n");
    return 0;
}
