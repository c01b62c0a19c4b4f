/*
 * A read-only gauge whose value, minimum and maximum live in a ValueRange. Each setter passes its
 * change to the range or a field, and redraws only when something really changed. draw fills the
 * background, outlines it with the border colour, and fills a bar in proportion to the clamped
 * fraction. It then writes the percentage across the bar when text is on and a font is set.
 */
#include "controls/GuiGauge.h"

#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextImageCache.h"
#include "core/ValueText.h"

#include <cmath>
#include <cstdio>

namespace {
// SDL_Color has no ==, so the four channels are compared one by one.
bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

GuiGauge::GuiGauge(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour, SDL_Color fillColour,
                   SDL_Color borderColour, TTF_Font* font, int vertical)
    : GuiObject(parent, id, x, y, w, h, colour),
      fillColour(fillColour),
      borderColour(borderColour),
      vertical(vertical),
      font(font) {}

bool GuiGauge::setRange(double lo, double hi) {
    // A snapshot is taken first. The value is compared as well, so any change that setRange makes
    // to it also triggers a redraw.
    const ValueRange before = range;
    if (!range.setRange(lo, hi)) return false;
    if (before.minimum != range.minimum || before.maximum != range.maximum || before.value != range.value)
        invalidate();
    return true;
}

void GuiGauge::setValue(double v) {
    if (range.set(v)) invalidate();
}

void GuiGauge::setPercent(double p) {
    if (std::isnan(p)) return;
    if (p < 0) p = 0;
    if (p > 100) p = 100;
    // Maps a percentage onto the range: 20 to 60 with p = 25 gives 0.25 × 40 + 20 = 30.
    setValue(p / 100 * (range.maximum - range.minimum) + range.minimum);
}

void GuiGauge::setFraction(double f) {
    if (range.setFraction(f)) invalidate();
}

void GuiGauge::setShowText(bool show) {
    if (show == showText) return;
    showText = show;
    invalidate();
}

void GuiGauge::setVertical(int v) {
    if (v == vertical) return;
    vertical = v;
    invalidate();
}

void GuiGauge::setColours(SDL_Color background, SDL_Color fill, SDL_Color border) {
    if (sameColour(background, bgColor) && sameColour(fill, fillColour) && sameColour(border, borderColour)) return;
    bgColor = background;
    fillColour = fill;
    borderColour = border;
    invalidate();
}

void GuiGauge::setFont(TTF_Font* f) {
    if (f == font) return;
    font = f;
    invalidate();
}

bool GuiGauge::getValue(std::string& out) {
    out = formatNumber(range.value);
    return true;
}

bool GuiGauge::setValue(const std::string& text) {
    double v = 0;
    if (!parseNumber(text, v)) return false;
    setValue(v);
    return true;
}

bool GuiGauge::isCacheable() { return true; }

const char* GuiGauge::className() { return "GuiGauge"; }

void GuiGauge::handleEvent(GuiEvent&) {}

void GuiGauge::layout() {}

void GuiGauge::draw(SDL_Renderer* r) {
    if (!r) return;
    const SDL_Rect whole = rect();
    Palette::setDrawColour(r, bgColor);
    Painter::fillRect(r, &whole);
    Palette::setDrawColour(r, borderColour);
    SDL_RenderDrawRect(r, &whole);

    double f = range.fraction();
    // `!(f > 0)` also turns NaN into 0.
    if (!(f > 0)) f = 0;
    if (f > 1) f = 1;
    SDL_Rect bar;
    if (vertical) {
        // The bar grows up from just above the bottom border. h = 52 and f = 0.5 give b = 25, so
        // rows y + 26 to y + 51. The size is cut toward zero.
        const int b = static_cast<int>(f * (h - 2));
        bar = SDL_Rect{x + 1, y + h - 1 - b, w - 2, b};
    } else {
        bar = SDL_Rect{x + 1, y + 1, static_cast<int>(f * (w - 2)), h - 2};
    }
    if (bar.w > 0 && bar.h > 0) {
        Palette::setDrawColour(r, fillColour);
        Painter::fillRect(r, &bar);
    }

    if (!showText || !font) return;
    char buf[32];
    // The text uses the clamped fraction, rounded: 0.456 prints "46%".
    std::snprintf(buf, sizeof buf, "%.0f%%", f * 100);
    TextImage text = cachedBlackText(r, font, buf);
    if (!text) return;
    blit(r, text, x + (w - text.w) / 2, y + (h - text.h) / 2);
}
