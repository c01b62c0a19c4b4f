/*
 * Push, toggle and auto-repeat buttons, chosen by the flag bits. A mouse press sets or flips
 * `pressed`, asks for a redraw, calls the listeners and, for toggles, emits `toggled`. A push
 * button's release posts a click only when it lands inside the button and no repeat has fired.
 * While a repeat button is held, tick posts a click on a timer, and nextTickAt tells the scheduler
 * when the next one is due. Drawing puts down the frame and face, then the label.
 */
#include "controls/GuiButton.h"

#include "core/TraceOutput.h"

#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextImageCache.h"
#include "core/GuiWindow.h"
#include "core/Ticks.h"
#include "core/ValueText.h"

#include <cstdio>

GuiButton::GuiButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
                     const std::string& label, TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, w, h, colour),
      label(label),
      flags(static_cast<uint32_t>(flags)),
      font(font),
      colour(colour) {
    // A transparent background selects the bevelled face; giving bgColor
    // alpha later switches to a flat face.
    bgColor.a = 0;
}

GuiButton::~GuiButton() = default;

// Only toggle buttons have a value, written as "1" or "0"; other buttons return false and leave
// `out` unchanged.
bool GuiButton::getValue(std::string& out) {
    if (!isToggle()) return false;
    out.assign(1, pressed ? '1' : '0');
    return true;
}

// Text that parseBool rejects returns false. Setting the state the button already has returns true
// but redraws and notifies nothing. A real change runs the same steps as a click, in the same
// order: redraw, listeners, then `toggled`.
bool GuiButton::setValue(const std::string& value) {
    if (!isToggle()) return false;
    bool state = false;
    if (!parseBool(value, state)) return false;
    if (state != pressed) {
        pressed = state;
        invalidate();
        notifyListeners();
        toggled.emit(pressed);
    }
    return true;
}

bool GuiButton::isCacheable() { return true; }

const char* GuiButton::className() { return "GuiButton"; }

void GuiButton::notifyListeners() {
    const std::vector<Listener> calls = listeners;
    // The state is captured once, so every listener gets the same value even if an earlier
    // listener changes `pressed`.
    const bool state = pressed;
    for (const Listener& l : calls)
        if (l) l(this, state);
}

void GuiButton::reportPress() {
    TraceOutput::line("BUTTON DOWN");
}

void GuiButton::flipOnPress(GuiEvent& ev) {
    if (!ev.sdl || ev.sdl->type != SDL_MOUSEBUTTONDOWN) return;
    reportPress();
    pressed = !pressed;
    invalidate();
    notifyListeners();
    toggled.emit(pressed);
}

// The command is posted only when the button belongs to a window; `clicked` is emitted either way.
void GuiButton::postClick() {
    if (window) window->postCommand(CmdButton, id, 0, this);
    clicked.emit();
}

void GuiButton::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    // A toggle only flips its state. A push or repeat button sets lastRepeatTime to the press
    // time, so the first repeat waits repeatDelay from the press. It also clears `repeated`, so a
    // quick release still counts as a click.
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (isToggle()) {
            reportPress();
            pressed = !pressed;
        } else {
            pressed = true;
            reportPress();
            pressTime = SDL_GetTicks();
            lastRepeatTime = pressTime;
            repeated = false;
        }
        invalidate();
        notifyListeners();
        // Listeners hear every press; only toggles emit `toggled`, because a push button's state
        // always returns to false on release.
        if (isToggle()) toggled.emit(pressed);
    } else if (e.type == SDL_MOUSEBUTTONUP) {
        // A toggle changes state on the press alone, so its release is ignored.
        if (isToggle()) return;
        pressed = false;
        invalidate();
        // A held repeat button that already posted clicks while down posts none on release. The
        // redraw above still shows the face raised again.
        if (repeated) return;
        // Strictly inside: a release on the left or top edge does not count.
        const int px = e.button.x, py = e.button.y;
        // With x = 10 and w = 20, releases at px 11 to 29 count, and px 10 and px 30 do not.
        if (px > x && px < x + w && py > y && py < y + h) postClick();
    }
}

// With a press at 1000 ms and the default 400/60, nothing happens before 400 ms have passed. The
// first repeat then comes at once, because lastRepeatTime is still 1000. After that a repeat comes
// each time 60 ms have passed since the previous one.
void GuiButton::tick(uint32_t nowMs) {
    if (!isRepeat() || !pressed) return;
    // A time before the press (a clock that lags the event) reads as no time
    // elapsed instead of as an enormous one.
    if (!Ticks::passed(nowMs, pressTime, repeatDelay)) return;
    if (!Ticks::passed(nowMs, lastRepeatTime, repeatInterval)) return;
    repeated = true;
    lastRepeatTime = nowMs;
    postClick();
}

std::optional<uint32_t> GuiButton::nextTickAt(uint32_t) {
    if (!isRepeat() || !pressed) return std::nullopt;
    // Both limits have to be met, so the later time is the one wanted. With the press at 1000,
    // first is 1400 and next is 1060, so 1400 is returned. After a repeat at 1400, next is 1460.
    const uint32_t first = pressTime + repeatDelay, next = lastRepeatTime + repeatInterval;
    return Ticks::later(first, next);
}

void GuiButton::drawFrameAndFace(SDL_Renderer* r) {
    Palette::setDrawColour(r, Palette::Black);
    // Two pixels wide with clipped corners; the right and bottom lines lie on
    // x + w and y + h.
    SDL_RenderDrawLine(r, x + 1, y, x + w - 1, y);
    SDL_RenderDrawLine(r, x, y + 1, x + w, y + 1);
    SDL_RenderDrawLine(r, x, y + h - 1, x + w, y + h - 1);
    SDL_RenderDrawLine(r, x + 1, y + h, x + w - 1, y + h);
    SDL_RenderDrawLine(r, x, y + 1, x, y + h - 1);
    SDL_RenderDrawLine(r, x + 1, y + 1, x + 1, y + h - 1);
    SDL_RenderDrawLine(r, x + w, y + 1, x + w, y + h - 1);
    SDL_RenderDrawLine(r, x + w - 1, y + 1, x + w - 1, y + h - 1);

    if (bgColor.a != 0) {
        Palette::setDrawColour(r, bgColor);
        // The face spans x + 2 to x + w - 2, so it fills exactly the space between the two inner
        // frame lines.
        const SDL_Rect face{x + 2, y + 2, w - 3, h - 3};
        Painter::fillRect(r, &face);
        return;
    }

    // A raised button has white top and left edges and shadowed bottom and right edges, each two
    // pixels wide. A pressed button paints both edges in the face colour, so the bevel disappears.
    if (pressed)
        Palette::setDrawColour(r, Palette::ButtonFace);
    else
        Palette::setDrawColour(r, Palette::White);
    SDL_RenderDrawLine(r, x + 2, y + 2, x + w - 3, y + 2);
    SDL_RenderDrawLine(r, x + 2, y + 3, x + w - 4, y + 3);
    SDL_RenderDrawLine(r, x + 2, y + 2, x + 2, y + h - 3);
    SDL_RenderDrawLine(r, x + 3, y + 2, x + 3, y + h - 4);

    if (pressed)
        Palette::setDrawColour(r, Palette::ButtonFace);
    else
        Palette::setDrawColour(r, Palette::ButtonShadow);
    SDL_RenderDrawLine(r, x + 2, y + h - 2, x + w - 3, y + h - 2);
    SDL_RenderDrawLine(r, x + 3, y + h - 3, x + w - 3, y + h - 3);
    SDL_RenderDrawLine(r, x + w - 2, y + 2, x + w - 2, y + h - 2);
    SDL_RenderDrawLine(r, x + w - 3, y + 3, x + w - 3, y + h - 2);
}

void GuiButton::draw(SDL_Renderer* r) {
    if (!r) return;
    drawFrameAndFace(r);
    TextImage text = cachedBlackText(r, font, label);
    if (!text) return;
    // The label is centred and drops one pixel while pressed. For example, w = 80 and text.w = 40
    // put it at x + 20.
    blit(r, text, x + (w - text.w) / 2, y + (h - text.h) / 2 + (pressed ? 1 : 0));
}
