// What a frame of the demo's main window costs: the real Demo object with its
// whole showcase and animation, idle, after one wheel step on its list, after
// one typed key, and drawn whole as every frame once was; against an empty
// window of the same size and a bare loop that only clears a 1900 x 960
// window, copies 40 textures and presents (the floor that drawing every frame
// allows). The kinds are measured in turns, in the same run, as the CPU time
// of the whole process (the GL rasteriser works in threads of its own) and
// the main thread's wall time, on the accelerated renderer and then on the
// software renderer.
//
// Run from the build directory (it holds the font and the demo picture):
//   cd build && SDL_VIDEODRIVER=offscreen ./bench/DemoFrameBench
// A renderer name as argument ("software", "opengl", ...) measures only that
// one. SIGTERM or its time budget stops it between two measurements.

#include "bench/BenchStop.h"
#include "bench/ProcessClock.h"
#include "core/EventLoop.h"
#include "core/SyntheticEvent.h"
#include "core/AppWindow.h"
#include "core/GuiWindow.h"
#include "demo/Demo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWindowW = 1900, kWindowH = 960;
constexpr int kWarmUpFrames = 40;
constexpr int kRounds = 8;
constexpr int kFramesPerRound = 25;
constexpr int kBareTextures = 40;
constexpr double kRealTimeSeconds = 4;

// Reading one pixel back waits until the GPU has done the frame's work, so
// the time of a frame is its whole cost and not only the queueing.
void finish(SDL_Renderer* r) {
    SDL_Rect one{0, 0, 1, 1};
    Uint32 px = 0;
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &px, 4);
}

using BenchDemo = Demo;

// Textures of the bare loop: 40 opaque and translucent tiles spread over
// the window, about the share of the window the demo's widgets cover.
std::vector<SDL_Texture*> makeTiles(SDL_Renderer* r) {
    std::vector<SDL_Texture*> tiles;
    for (int i = 0; i < kBareTextures; ++i) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 200, 60);
        if (!t) break;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, t);
        SDL_SetRenderDrawColor(r, Uint8(40 + 5 * i), 120, 200, i % 2 ? 255 : 160);
        SDL_RenderClear(r);
        SDL_SetRenderTarget(r, nullptr);
        tiles.push_back(t);
    }
    return tiles;
}

void bareFrame(SDL_Renderer* r, const std::vector<SDL_Texture*>& tiles) {
    SDL_SetRenderDrawColor(r, 200, 200, 200, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const SDL_Rect dst{static_cast<int>(i % 8) * 235 + 10, static_cast<int>(i / 8) * 180 + 40, 200, 60};
        SDL_RenderCopy(r, tiles[i], nullptr, &dst);
    }
    SDL_RenderPresent(r);
}

// Process CPU and main-thread wall time per frame of a kind, measured in
// rounds that take turns with the other kinds.
struct Cost {
    double cpu = 0, wall = 0;
    int frames = 0;
    template <class Frame>
    void add(Frame&& frame, SDL_Renderer* r) {
        const double c0 = ProcessClock::cpuSeconds(), w0 = ProcessClock::wallSeconds();
        for (int i = 0; i < kFramesPerRound; ++i) {
            frame();
            finish(r);
        }
        cpu += ProcessClock::cpuSeconds() - c0;
        wall += ProcessClock::wallSeconds() - w0;
        frames += kFramesPerRound;
    }
    double cpuMs() const { return frames ? cpu * 1000 / frames : 0; }
    double wallMs() const { return frames ? wall * 1000 / frames : 0; }
};

bool measure(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver, SDL_HINT_OVERRIDE);
    auto demo = std::make_unique<BenchDemo>();
    if (!defaultFont) {
        std::fprintf(stderr, "data/fonts/Vera.ttf fehlt: aus dem Build-Verzeichnis starten\n");
        return false;
    }
    demo->buildMainWindow();
    AppWindow* main = mainWindow;
    AppWindow* empty = demo->createWindow("leer", 0, 0, kWindowW, kWindowH, SDL_WINDOW_SHOWN,
                                          SDL_Color{200, 200, 200, 255});
    AppWindow* bare = demo->createWindow("roh", 0, 0, kWindowW, kWindowH, SDL_WINDOW_SHOWN,
                                         SDL_Color{200, 200, 200, 255});
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(main->renderer, &info);
    const std::vector<SDL_Texture*> tiles = makeTiles(bare->renderer);
    GuiObject* list = main->root->findByName("list");
    GuiObject* text = main->root->findByName("text");
    if (!list || !text) {
        std::fprintf(stderr, "list or text not found in the demo\n");
        return false;
    }
    const SDL_Rect listRect = list->visibleRect();
    int wheelStep = 0;
    auto wheelFrame = [&] {
        SDL_Event e = SyntheticEvent::wheel(main->id, listRect.x + listRect.w / 2, listRect.y + listRect.h / 2,
                                            wheelStep++ % 2 ? 1 : -1);
        demo->dispatchEvent(e);
        demo->renderWindow(main);
    };
    int typed = 0;
    auto keyFrame = [&] {
        // Typing on and taking it back keeps the field's text short.
        const bool erase = typed++ % 2;
        SDL_Event down = SyntheticEvent::key(SDL_KEYDOWN, main->id, erase ? SDLK_BACKSPACE : SDLK_x);
        demo->dispatchEvent(down);
        if (!erase) {
            SDL_Event input = SyntheticEvent::textInput(main->id, "x");
            demo->dispatchEvent(input);
        }
        demo->renderWindow(main);
    };
    auto wholeFrame = [&] {
        main->root->damageAll();
        demo->renderWindow(main);
    };
    main->root->setFocus(text);

    for (int i = 0; i < kWarmUpFrames && !BenchStop::requested(); ++i) {
        demo->renderWindow(main);
        demo->renderWindow(empty);
        bareFrame(bare->renderer, tiles);
    }
    finish(main->renderer);

    Cost idle, wheel, key, whole, emptyCost, bareCost;
    for (int round = 0; round < kRounds && !BenchStop::requested(); ++round) {
        idle.add([&] { demo->renderWindow(main); }, main->renderer);
        wheel.add(wheelFrame, main->renderer);
        key.add(keyFrame, main->renderer);
        whole.add(wholeFrame, main->renderer);
        emptyCost.add([&] { demo->renderWindow(empty); }, empty->renderer);
        bareCost.add([&] { bareFrame(bare->renderer, tiles); }, bare->renderer);
    }
    if (BenchStop::requested()) return false;

    std::printf("Renderer %s (%d x %d), %d frames each; process CPU (all threads) and main-thread wall time per frame:\n",
                info.name, kWindowW, kWindowH, kRounds * kFramesPerRound);
    auto row = [&](const char* what, const Cost& c) {
        std::printf("  %-48s %8.3f ms CPU %8.3f ms wall  %5.2f x bare CPU\n", what, c.cpuMs(), c.wallMs(),
                    c.cpuMs() / std::max(1e-6, bareCost.cpuMs()));
    };
    row("demo idle (animation only)", idle);
    row("demo, one wheel step on the list", wheel);
    row("demo, one key typed into the text field", key);
    row("demo, whole window drawn every frame", whole);
    row("empty window of the same size", emptyCost);
    row("bare loop: clear, 40 textures, present", bareCost);
    std::printf("  presents of the empty window: %llu\n", static_cast<unsigned long long>(empty->root->presents));

    // In real time at the loop's 60 frames a second, as the demo runs when
    // nobody touches it: the share of one core each takes.
    auto realTime = [&](auto&& frame) {
        const double c0 = ProcessClock::cpuSeconds(), w0 = ProcessClock::wallSeconds();
        while (ProcessClock::wallSeconds() - w0 < kRealTimeSeconds && !BenchStop::requested()) {
            const uint32_t start = SDL_GetTicks();
            frame();
            EventLoop::pace(start, 60, false, 0);
        }
        return (ProcessClock::cpuSeconds() - c0) / (ProcessClock::wallSeconds() - w0);
    };
    const double idleShare = realTime([&] { demo->runFrame(); });
    const double bareShare = realTime([&] { bareFrame(bare->renderer, tiles); });
    std::printf("  real time, 60 fps, %.0f s each: idle demo %.3f of a core, bare loop %.3f, ratio %.2f\n\n",
                kRealTimeSeconds, idleShare, bareShare, idleShare / std::max(1e-9, bareShare));
    std::fflush(stdout);
    for (SDL_Texture* t : tiles) SDL_DestroyTexture(t);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    BenchStop::install();

    std::vector<std::string> drivers;
    if (argc > 1) {
        drivers.assign(argv + 1, argv + argc);
    } else {
        // The accelerated renderer the platform offers first, then software.
        const char* env = std::getenv("SDL_RENDER_DRIVER");
        drivers = {env && *env && std::string(env) != "software" ? env : "", "software"};
    }
    for (const std::string& d : drivers) {
        if (BenchStop::requested()) break;
        if (!measure(d.c_str()) && !BenchStop::requested()) return 1;
    }
    if (BenchStop::requested()) std::printf("stopped early\n");
    return 0;
}
