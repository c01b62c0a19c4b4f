/*
 * Scrolls by moving the children themselves. scrollTo clamps the offsets to [0, max], and
 * followScroll shifts every child by the difference between the offsets they were placed for and
 * the new ones, then places the bars. Content size comes from setContentSize or, with a sizer,
 * from the sizer's minimum size. relayout then chooses the bars and stretches the sizer over at
 * least the view. ScrollView changes scrollX and scrollY through the references on bar presses,
 * drags and wheel turns; scrollTo then clamps and applies them.
 */
#include "containers/GuiScrolledPanel.h"

#include "core/GuiSizer.h"
#include "core/Painter.h"
#include "core/Palette.h"

#include <algorithm>

namespace {

// Works in long long, and a negative limit counts as 0. Example: v = -5 with hi = 100 gives 0; v =
// 500 with hi = -3 gives 0.
int clampTo(long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, std::max(hi, 0))); }

}  // namespace

GuiScrolledPanel::GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour)
    : GuiContainer(parent, id, x, y, w, h, colour), contentW(std::max(w, 0)), contentH(std::max(h, 0)) {
    // Content starts at the widget's own size.
    updateBars();
}

GuiScrolledPanel::~GuiScrolledPanel() = default;

const char* GuiScrolledPanel::className() { return "GuiScrolledPanel"; }

bool GuiScrolledPanel::isScrollable() { return true; }

// A panel smaller than a bar has a negative view; content near INT_MAX then
// reaches past INT_MAX, which largestOffset takes wide and clamps.
int GuiScrolledPanel::maxScrollX() const { return ScrollView::largestOffset(contentW, viewW()); }
int GuiScrolledPanel::maxScrollY() const { return ScrollView::largestOffset(contentH, viewH()); }

bool GuiScrolledPanel::inView(int px, int py) const {
    // The view excludes the bars, so points on a bar are not in view.
    return px >= x && px < x + viewW() && py >= y && py < y + viewH();
}

GuiObject* GuiScrolledPanel::childAt(int px, int py) const { return inView(px, py) ? topChildAt(px, py) : nullptr; }

GuiObject* GuiScrolledPanel::add(GuiObject* child) {
    followPosition();
    // Children are adopted against the scrolled origin. Example: with the panel at x = 100
    // scrolled by 30, a child at content x 10 lands at window x 80.
    return adopt(child, x - scrollX, y - scrollY);
}

void GuiScrolledPanel::setContentSize(int cw, int ch) {
    contentW = std::max(cw, 0);
    contentH = std::max(ch, 0);
    relayout();
}

void GuiScrolledPanel::relayout() {
    if (sizer) {
        int mw = 0, mh = 0;
        sizer->getMinSize(mw, mh);
        // With a sizer, its minimum size replaces any size set by setContentSize.
        contentW = std::max(mw, 0);
        contentH = std::max(mh, 0);
    }
    // The bars are chosen before the sizer is placed, because viewW and viewH depend on which bars
    // are shown.
    updateBars();
    if (sizer)
        sizer->setDimension(x - scrollX, y - scrollY, std::max(viewW(), contentW), std::max(viewH(), contentH));
}

void GuiScrolledPanel::updateBars() {
    scroll.chooseBars(contentW, contentH, w, h);
    // The offsets are clamped again, since new bars or content may have lowered the maximum.
    scrollTo(scrollX, scrollY);
}

void GuiScrolledPanel::scrollTo(int sx, int sy) {
    scrollX = clampTo(sx, maxScrollX());
    scrollY = clampTo(sy, maxScrollY());
    followScroll();
}

void GuiScrolledPanel::followScroll() {
    // Example: children placed for scrollY 0 with scrollY now 40 move by -40, and placedScrollY
    // becomes 40.
    if (scrollX != placedScrollX || scrollY != placedScrollY) {
        moveChildren(placedScrollX - scrollX, placedScrollY - scrollY);
        placedScrollX = scrollX;
        placedScrollY = scrollY;
        invalidate();
    }
    // The bars are placed on every call, even when the offsets did not change.
    scroll.placeBars(rect(), contentW, contentH);
}

GuiObject* GuiScrolledPanel::wheelTarget(int px, int py) {
    if (!contains(px, py)) return nullptr;
    GuiObject* c = childAt(px, py);
    GuiObject* inner = c ? c->wheelTarget(px, py) : nullptr;
    // A wheel anywhere inside the panel that no child takes scrolls the panel.
    return inner ? inner : this;
}

void GuiScrolledPanel::pressAt(GuiEvent& ev, int px, int py) {
    bool paged = false;
    // A press taken by a bar is not routed to children; paging changed the offsets, which scrollTo
    // then clamps and applies.
    if (scroll.press(px, py, viewW(), viewH(), paged)) {
        if (paged) scrollTo(scrollX, scrollY);
        return;
    }
    routePress(ev, childAt(px, py));
}

void GuiScrolledPanel::dragTo(int px, int py) {
    if (scroll.drag(px, py, contentW, contentH, viewW(), viewH())) scrollTo(scrollX, scrollY);
}

void GuiScrolledPanel::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    int px = 0, py = 0;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        pointerOf(e, px, py);
        pressAt(ev, px, py);
        break;
    case SDL_MOUSEBUTTONUP:
        // Ending a bar drag does not stop the release from reaching the children.
        scroll.release();
        routeRelease(ev);
        break;
    case SDL_MOUSEWHEEL:
        // No Shift rule here: the panel scrolls as the wheel turns.
        scroll.wheel(e.wheel, WheelStep, WheelStep, false);
        // The wheel changes the offsets directly; scrollTo clamps them to the content.
        scrollTo(scrollX, scrollY);
        break;
    case SDL_MOUSEMOTION:
        pointerOf(e, px, py);
        // While a bar is dragged, motion is not routed to the children.
        if (scroll.dragging())
            dragTo(px, py);
        else
            routeMotion(ev, capture ? nullptr : childAt(px, py));
        break;
    case SDL_WINDOWEVENT: routeWindowEvent(ev); break;
    default: break;
    }
}

void GuiScrolledPanel::draw(SDL_Renderer* r) {
    Palette::setDrawColour(r, bgColor);
    const SDL_Rect rc = rect();
    Painter::fillRect(r, &rc);
    // Children are clipped to the view so they stay off the bars, which are drawn last.
    drawChildren(r, viewRect());
    scroll.draw(r);
}
