/*
 * Keeps a value in a ValueRange and shows it as a thumb on a track. A press inside the slider
 * starts a drag that captures the mouse, motion maps the pointer to a fraction of the range
 * through followPointer, and the release posts CmdSliderChanged and emits valueChanged. Most
 * setters compare before calling invalidate, so only a real change causes a redraw.
 */
#include "controls/GuiSlider.h"

#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/ValueText.h"

#include <algorithm>
#include <cmath>

namespace {
bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

GuiSlider::GuiSlider(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour, SDL_Color trackColour,
                     SDL_Color thumbColour, double min, double max, double value, int vertical)
    : GuiObject(parent, id, x, y, w, h, colour),
      range(min, max, value),
      trackColour(trackColour),
      thumbColour(thumbColour),
      vertical(vertical) {}

GuiSlider::~GuiSlider() {
    // Deleted in the middle of a drag: give the pointer back.
    if (dragging) SDL_CaptureMouse(SDL_FALSE);
}

bool GuiSlider::setRange(double lo, double hi) {
    const ValueRange before = range;
    if (!range.setRange(lo, hi)) return false;
    // The value is compared as well as the ends, against the copy taken before, so a call that
    // changes nothing causes no redraw.
    if (before.minimum != range.minimum || before.maximum != range.maximum || before.value != range.value)
        invalidate();
    return true;
}

void GuiSlider::setValue(double v) {
    if (range.set(v)) invalidate();
}

void GuiSlider::setFraction(double f) {
    if (range.setFraction(f)) invalidate();
}

void GuiSlider::setVertical(int v) {
    if (v == vertical) return;
    vertical = v;
    invalidate();
}

void GuiSlider::setColours(SDL_Color background, SDL_Color track, SDL_Color thumb) {
    if (sameColour(background, bgColor) && sameColour(track, trackColour) && sameColour(thumb, thumbColour)) return;
    bgColor = background;
    trackColour = track;
    thumbColour = thumb;
    invalidate();
}

bool GuiSlider::getValue(std::string& out) {
    out = formatNumber(range.value);
    return true;
}

bool GuiSlider::setValue(const std::string& text) {
    double v = 0;
    // Text that does not parse, or parses to NaN, is refused without changing or reporting
    // anything; any accepted number is reported even if the value stayed the same.
    if (!parseNumber(text, v) || std::isnan(v)) return false;
    setValue(v);
    postChanged();
    return true;
}

bool GuiSlider::isCacheable() { return true; }

const char* GuiSlider::className() { return "GuiSlider"; }

void GuiSlider::layout() {}

void GuiSlider::postChanged() {
    // Posting needs a window; without one only the signal fires.
    if (window) window->postCommand(CmdSliderChanged, id, -1, this);
    valueChanged.emit(value());
}

void GuiSlider::followPointer(int px, int py) {
    const int t = thumbSize();
    double f;
    if (vertical) {
        // Half a thumb is left off each end so the thumb's centre follows the pointer: w 100, h 20
        // gives t 16 and span 84, so a pointer at x+8 gives fraction 0 and x+92 gives 1. A pointer
        // beyond the ends gives a fraction outside 0..1, passed on to setFraction unchanged.
        const int span = h - 2 * (t / 2);
        // A slider too short for its thumb ignores the pointer instead of dividing by zero or a
        // negative span.
        if (span < 1) return;
        f = static_cast<double>(py - (y + t / 2)) / span;
    } else {
        const int span = w - 2 * (t / 2);
        if (span < 1) return;
        f = static_cast<double>(px - (x + t / 2)) / span;
    }
    setFraction(f);
}

void GuiSlider::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        const int px = e.button.x, py = e.button.y;
        // The test includes the right and bottom edges, so a press at x+w still starts a drag.
        if (px < x || px > x + w || py < y || py > y + h) return;
        lastMouseX = px;
        lastMouseY = py;
        dragging = true;
        followPointer(px, py);
        // Capturing the mouse keeps motion and release events coming while the pointer is outside
        // the window, so the drag can end.
        SDL_CaptureMouse(SDL_TRUE);
        break;
    }
    case SDL_MOUSEMOTION:
        if (!dragging) return;
        lastMouseX = e.motion.x;
        lastMouseY = e.motion.y;
        followPointer(lastMouseX, lastMouseY);
        break;
    case SDL_MOUSEBUTTONUP:
        if (!dragging) return;
        dragging = false;
        SDL_CaptureMouse(SDL_FALSE);
        // Only the release reports; motion changes the value without posting.
        postChanged();
        break;
    default: break;
    }
}

SDL_Rect GuiSlider::thumbRect() const {
    const int t = thumbSize();
    const double f = range.fraction();
    if (vertical) {
        // The thumb moves from y+1 to y+1+travel: h 100 and t 16 give travel 82, so fraction 0.5
        // places it at y+42. The max keeps travel at 0 for a slider shorter than its thumb.
        const int travel = std::max(0, h - 2 - t);
        return SDL_Rect{x + 2, y + 1 + static_cast<int>(f * travel), t, t};
    }
    const int travel = std::max(0, w - 2 - t);
    return SDL_Rect{x + 1 + static_cast<int>(f * travel), y + 2, t, t};
}

void GuiSlider::draw(SDL_Renderer* r) {
    if (!r) return;
    const SDL_Rect whole = rect();
    Palette::setDrawColour(r, bgColor);
    Painter::fillRect(r, &whole);

    // The track is a 6-pixel band through the middle, along the full length.
    const SDL_Rect track = vertical ? SDL_Rect{x + w / 2 - 3, y, 6, h} : SDL_Rect{x, y + h / 2 - 3, w, 6};
    Palette::setDrawColour(r, trackColour);
    Painter::fillRect(r, &track);

    const SDL_Rect thumb = thumbRect();
    // A thin slider's thumbSize can be zero or negative; then no thumb is drawn.
    if (thumb.w > 0) {
        Palette::setDrawColour(r, thumbColour);
        Painter::fillRect(r, &thumb);
    }

    Palette::setDrawColour(r, Palette::Black);
    // The outline comes last so it lies over the track and thumb edges.
    SDL_RenderDrawRect(r, &whole);
}
