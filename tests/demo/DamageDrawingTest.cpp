// The kept window picture: after any input, drawing only what changed must
// leave exactly the picture a whole redraw gives, on every renderer.
#include "demo/Demo.h"

#include "common/GuiTestFixture.h"
#include "core/SyntheticEvent.h"
#include "core/WindowPicture.h"

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Renderer {
    const char* driver;  // SDL_HINT_RENDER_DRIVER
    bool inTexture;      // the picture kept in a texture, not the back buffer
    const char* label;
};

std::ostream& operator<<(std::ostream& os, const Renderer& r) { return os << r.label; }

class DamageDrawing : public ::testing::TestWithParam<Renderer> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().driver);
        demo = std::make_unique<Demo>();
        demo->buildMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(mainWindow->renderer, &info), 0);
        ASSERT_STREQ(info.name, GetParam().driver);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        demo.reset();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    }

    // The windows' pictures as the frame left them, against the same
    // windows drawn whole; an empty text when they agree.
    std::string compareWithWholeRedraw() {
        std::ostringstream out;
        for (AppWindow* aw : windowList) {
            GuiWindow* root = aw->root;
            if (GetParam().inTexture && root->picture.place() != WindowPicture::Place::Texture) {
                // The next frames draw it whole into the texture first.
                root->picture.keepInTexture();
                root->drawChanges(aw->renderer);
            }
            // Damage a later window's frame caused here (the demo animates
            // its gauges in every window's frame) is drawn by the next frame;
            // drawn now, without ticking, it leaves the picture that frame
            // would leave.
            root->drawChanges(aw->renderer);
            std::vector<uint32_t> kept, whole;
            if (!root->picture.read(aw->renderer, kept)) continue;  // not drawn yet
            root->damageAll();
            root->drawChanges(aw->renderer);
            if (!root->picture.read(aw->renderer, whole) || whole.size() != kept.size()) {
                out << aw->title << ": picture not readable\n";
                continue;
            }
            int differing = 0, left = aw->w, top = aw->h, right = -1, bottom = -1;
            for (size_t i = 0; i < kept.size(); ++i) {
                // The back buffer's alpha is the driver's business.
                if ((kept[i] | 0xFF) == (whole[i] | 0xFF)) continue;
                ++differing;
                const int x = static_cast<int>(i % aw->w), y = static_cast<int>(i / aw->w);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (differing)
                out << aw->title << ": " << differing << " pixels differ within (" << left << "," << top << ")-("
                    << right << "," << bottom << ")\n";
        }
        return out.str();
    }

    // The window input goes to: a modal dialog while one is open.
    AppWindow* target() { return windowList.empty() ? nullptr : windowList.back(); }

    std::unique_ptr<Demo> demo;
};

// One random step of input, told in words for the failure message.
std::string randomInput(Demo& demo, AppWindow* aw, std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int x = pick(std::max(1, aw->w)), y = pick(std::max(1, aw->h));
    std::ostringstream said;
    SDL_Event ev{};
    switch (pick(10)) {
    case 0:
    case 1:
    case 2:
        ev = SyntheticEvent::motion(aw->id, x, y);
        demo.dispatchEvent(ev);
        said << "move " << x << " " << y;
        break;
    case 3:
    case 4: {
        ev = SyntheticEvent::motion(aw->id, x, y);
        demo.dispatchEvent(ev);
        ev = SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, aw->id, x, y);
        demo.dispatchEvent(ev);
        ev = SyntheticEvent::button(SDL_MOUSEBUTTONUP, aw->id, x, y);
        demo.dispatchEvent(ev);
        said << "click " << x << " " << y;
        break;
    }
    case 5: {
        const int dy = pick(2) ? 1 : -1;
        ev = SyntheticEvent::wheel(aw->id, x, y, dy);
        demo.dispatchEvent(ev);
        said << "wheel " << dy << " at " << x << " " << y;
        break;
    }
    case 6: {
        static const SDL_Keycode keys[] = {SDLK_a,    SDLK_TAB,  SDLK_RETURN, SDLK_BACKSPACE, SDLK_LEFT,
                                           SDLK_DOWN, SDLK_HOME, SDLK_ESCAPE, SDLK_SPACE,     SDLK_UP};
        const SDL_Keycode sym = keys[pick(static_cast<int>(std::size(keys)))];
        ev = SyntheticEvent::key(SDL_KEYDOWN, aw->id, sym, 0);
        demo.dispatchEvent(ev);
        if (sym == SDLK_a || sym == SDLK_SPACE) {
            ev = SyntheticEvent::textInput(aw->id, sym == SDLK_a ? "a" : " ");
            demo.dispatchEvent(ev);
        }
        ev = SyntheticEvent::key(SDL_KEYUP, aw->id, sym, 0);
        demo.dispatchEvent(ev);
        said << "key " << SDL_GetKeyName(sym);
        break;
    }
    case 7: {
        // A menu of the main window and one of its entries; dialogs open
        // from there, and from function keys.
        if (aw != mainWindow || pick(2)) {
            const SDL_Keycode sym = pick(3) ? SDLK_ESCAPE : SDL_Keycode(SDLK_F1 + pick(8));
            ev = SyntheticEvent::key(SDL_KEYDOWN, aw->id, sym, 0);
            demo.dispatchEvent(ev);
            said << "key " << SDL_GetKeyName(sym);
            break;
        }
        static const char* menus[] = {"file", "edit", "dialogs", "help"};
        const char* menu = menus[pick(4)];
        GuiObject* owner = nullptr;
        SDL_Rect rc{};
        if (!aw->root->findItem(menu, owner, rc)) break;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            ev = SyntheticEvent::button(type, aw->id, rc.x + rc.w / 2, rc.y + rc.h / 2);
            demo.dispatchEvent(ev);
        }
        said << "menu " << menu;
        break;
    }
    case 8: {
        // A press here and a release elsewhere: drags of sliders, bars,
        // splitters and selections.
        const int x2 = pick(std::max(1, aw->w)), y2 = pick(std::max(1, aw->h));
        ev = SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, aw->id, x, y);
        demo.dispatchEvent(ev);
        ev = SyntheticEvent::motion(aw->id, x2, y2, x2 - x, y2 - y, SDL_BUTTON_LMASK);
        demo.dispatchEvent(ev);
        ev = SyntheticEvent::button(SDL_MOUSEBUTTONUP, aw->id, x2, y2);
        demo.dispatchEvent(ev);
        said << "drag " << x << " " << y << " to " << x2 << " " << y2;
        break;
    }
    default: {
        if (aw != mainWindow) break;
        const int w = 900 + pick(1100), h = 500 + pick(600);
        SDL_SetWindowSize(aw->window, w, h);
        said << "resize " << w << " " << h;
        break;
    }
    }
    return said.str();
}

TEST_P(DamageDrawing, AfterRandomInputTheKeptPictureIsTheWholeRedraw) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        std::vector<std::string> steps;
        for (int step = 0; step < 120; ++step) {
            AppWindow* aw = target();
            ASSERT_NE(aw, nullptr);
            steps.push_back(randomInput(*demo, aw, rng));
            demo->runFrame();
            demo->runFrame();  // the tooltip's time, windows closed late
            const std::string differences = compareWithWholeRedraw();
            if (!differences.empty()) {
                std::string history;
                for (size_t i = steps.size() > 8 ? steps.size() - 8 : 0; i < steps.size(); ++i)
                    history += "  " + steps[i] + "\n";
                FAIL() << "seed " << seed << ", step " << step << ":\n" << differences << "after\n" << history;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, DamageDrawing,
                         ::testing::Values(Renderer{"opengl", false, "OpenGLBackBuffer"},
                                           Renderer{"opengl", true, "OpenGLTexture"},
                                           Renderer{"software", false, "Software"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
