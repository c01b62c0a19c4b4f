/*
 * Draws the demo overlay over one window: a pixel-art pointer sprite, an expanding and fading ring
 * after a click, and the current scene caption fading in and out near the bottom. `draw` paints
 * these, and `area` returns a rectangle covering the same pixels. The caption's state (text, start
 * tick, and a font sized to the window) persists between frames. `showCaption` starts a caption,
 * and `drawCaption` ends it after kCaptionMs, also releasing the font.
 */
#include "automation/DemoOverlay.h"

#include "automation/DemoPointer.h"
#include "core/AppWindow.h"
#include "core/GuiEngine.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/RendererCaches.h"
#include "core/TextImageCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The pointer sprite, two pixels per cell: 'X' outline, 'O' fill.
constexpr const char* kPointerRows[] = {
    "X.........", "XX........", "XOX.......", "XOOX......", "XOOOX.....",
    "XOOOOX....", "XOOOOOX...", "XOOOOOOX..", "XOOOOOOOX.", "XOOOOXXXXX",
    "XOOXOOX...", "XOX.XOOX..", "XX..XOOX..", "X....XOOX.", "......XX..",
};

}  // namespace

DemoOverlay::~DemoOverlay() {
    // The engine normally closes the font before it stops SDL_ttf; after
    // that there is nothing left to close.
    if (TTF_WasInit()) closeFont();
}

double DemoOverlay::captionFade(uint32_t ageMs) {
    // Ramps over 300 ms at both ends, capped at 1: age 150 gives 0.5, age 1000 gives 1, age 2400
    // gives 100/300 ≈ 0.33.
    if (ageMs >= kCaptionMs) return 0;
    return std::min({1.0, ageMs / 300.0, (kCaptionMs - ageMs) / 300.0});
}

int DemoOverlay::captionSize(int windowW, int windowH) {
    // A window of 1280 by 720 gives min(71.1, 32.7), rounded to 33; tiny windows are held at 16.
    const double fit = std::min(windowW / 18.0, windowH / 22.0);
    return std::max(16, static_cast<int>(std::lround(fit)));
}

int DemoOverlay::ringHalfSize(double highlight) {
    // At full highlight the half size is 12; it grows by 28 pixels per second of highlight spent,
    // so the ring widens as it fades.
    return static_cast<int>((DemoPointer::kHighlightSeconds - highlight) * 28) + 12;
}

uint8_t DemoOverlay::ringAlpha(double highlight) {
    // Full highlight gives alpha 255, falling linearly toward 0 as the highlight runs out.
    return static_cast<uint8_t>(static_cast<int>(highlight * 255 / DemoPointer::kHighlightSeconds) & 0xFF);
}

void DemoOverlay::showCaption(const std::string& name, uint32_t tick) {
    sceneCaption = name;
    captionStart = tick;
}

void DemoOverlay::closeFont() {
    if (captionFont) {
        // The caches are told before TTF_CloseFont, while the font is still open.
        RendererCaches::forgetFont(captionFont);
        TTF_CloseFont(captionFont);
    }
    captionFont = nullptr;
    captionFontSize = 0;
}

void DemoOverlay::draw(AppWindow* aw, SDL_Renderer* r, const DemoPointer& pointer, uint32_t lastTick) {
    // The pointer position in this window's coordinates; the sprite's tip sits exactly there.
    const SDL_Point p = pointer.in(aw);
    // The caption goes first so that the ring and the pointer are painted over it.
    if (aw->id == pointer.targetWindow) drawCaption(aw, r, lastTick);

    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (pointer.clickHighlight > 0) {
        const int half = ringHalfSize(pointer.clickHighlight);
        SDL_Color ringColour = Palette::PointerRing;
        ringColour.a = ringAlpha(pointer.clickHighlight);
        Palette::setDrawColour(r, ringColour);
        const SDL_Rect ring{p.x - half, p.y - half, 2 * half, 2 * half};
        SDL_RenderDrawRect(r, &ring);
    }
    // Each sprite cell becomes a 2 by 2 block, so the 10 by 15 grid covers 20 by 30 pixels to the
    // right of and below the point.
    for (int row = 0; row < static_cast<int>(std::size(kPointerRows)); ++row) {
        // Columns run to each row string's terminator.
        for (int col = 0; kPointerRows[row][col]; ++col) {
            const char cell = kPointerRows[row][col];
            if (cell == '.') continue;
            if (cell == 'X')
                Palette::setDrawColour(r, Palette::PointerInk);
            else
                Palette::setDrawColour(r, Palette::PointerFill);
            const SDL_Rect px{p.x + 2 * col, p.y + 2 * row, 2, 2};
            Painter::fillRect(r, &px);
        }
    }
    // Blending is switched back off so later drawing on this renderer starts unblended.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

SDL_Rect DemoOverlay::area(AppWindow* aw, const DemoPointer& pointer, uint32_t lastTick) const {
    const SDL_Point p = pointer.in(aw);
    // The sprite is 2 x 10 by 2 x 15 pixels from the point.
    SDL_Rect out{p.x, p.y, 2 * 10, 2 * static_cast<int>(std::size(kPointerRows))};
    if (pointer.clickHighlight > 0) {
        const int half = ringHalfSize(pointer.clickHighlight);
        const SDL_Rect ring{p.x - half, p.y - half, 2 * half + 1, 2 * half + 1};
        SDL_UnionRect(&out, &ring, &out);
    }
    // Uses the same age test as drawCaption, so the band is included exactly while the caption can
    // still show.
    if (aw->id == pointer.targetWindow && !sceneCaption.empty() && lastTick - captionStart < kCaptionMs) {
        // The caption's box lies around its text, which sits above 85 % of
        // the height; its height is the font's line height plus one size.
        const int size = captionSize(aw->w, aw->h);
        const int base = static_cast<int>(aw->h * 0.85);
        const SDL_Rect band{0, base - 3 * size, aw->w, 3 * size + size};
        SDL_UnionRect(&out, &band, &out);
    }
    return out;
}

void DemoOverlay::drawCaption(AppWindow* aw, SDL_Renderer* r, uint32_t lastTick) {
    if (sceneCaption.empty()) return;
    // Unsigned subtraction keeps the age right even when the tick counter has wrapped past
    // captionStart.
    const uint32_t age = lastTick - captionStart;
    // An expired caption is cleared and its font freed, so later frames leave at the empty check
    // above.
    if (age >= kCaptionMs) {
        sceneCaption.clear();
        closeFont();
        return;
    }
    const int size = captionSize(aw->w, aw->h);
    // A resized window can change the caption size, and the font is then reloaded at the new size.
    if (!captionFont || size != captionFontSize) {
        closeFont();
        captionFont = GuiEngine::loadFont(size);
        if (!captionFont) return;
        captionFontSize = size;
    }
    TextImage text = cachedText(r, captionFont, sceneCaption, SDL_Color{255, 255, 255, 255});
    if (!text) return;

    const double f = captionFade(age);
    const int x = (aw->w - text.w) / 2;
    const int y = static_cast<int>(aw->h * 0.85) - text.h;
    // size & ~1 rounds down to even: size 33 gives 32, making the box 16 pixels wider than the
    // text on each side.
    const int even = std::max(16, size & ~1);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_Color shade = Palette::Black;
    // The backing box reaches 60 % opacity (153 of 255) at full fade, while the text reaches 255.
    shade.a = static_cast<Uint8>(std::lround(f * 153));
    Palette::setDrawColour(r, shade);
    const SDL_Rect box{x - size / 2, y - size / 2, text.w + even, text.h + even};
    Painter::fillRect(r, &box);
    SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(text.texture, static_cast<Uint8>(std::lround(f * 255)));
    blit(r, text, x, y);
    // The texture is the text cache's; the next user gets it opaque.
    SDL_SetTextureAlphaMod(text.texture, 255);
}
