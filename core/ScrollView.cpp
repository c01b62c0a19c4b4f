/*
 * Implements ScrollView's fitting, input and wheel handling. A fit runs chooseBars, then
 * clampOffsets, then placeBars, in that order, because viewWidth and viewHeight depend on the
 * visibility chooseBars sets. Input methods only move scrollX and scrollY, working in 64 bits and
 * saturating back to int through Geometry::clampToInt. rowsMouse routes SDL mouse events to press,
 * drag, release and wheel, and calls the owner's fitted and moved callbacks around them. Drag
 * state lives in vbar and hbar; release clears it, and so does chooseBars when it hides a bar.
 */
#include "core/ScrollView.h"

#include "core/Geometry.h"

#include <algorithm>
#include <climits>

ScrollView::ScrollView(int thickness, int minThumb, int inset) : thickness(thickness), inset(inset) {
    vbar.orientation = ScrollBar::Vertical;
    hbar.orientation = ScrollBar::Horizontal;
    vbar.minThumb = minThumb;
    hbar.minThumb = minThumb;
}

// Example with thickness 10 in a 100x100 area: content 95x150 overflows vertically, so the
// vertical bar shows, and then 95 > 90 shows the horizontal bar too. Content 95x95 gets no bars.
// The int64 casts keep the subtraction of thickness from overflowing.
void ScrollView::chooseBars(int64_t contentW, int64_t contentH, int areaW, int areaH, bool horizontalBar) {
    bool showV = false, showH = false;
    if (contentH > areaH) {
        showV = true;
        showH = contentW > int64_t(areaW) - thickness;
    } else if (contentW > areaW) {
        showH = true;
        showV = contentH > int64_t(areaH) - thickness;
    }
    // This runs after the choice, so a vertical bar chosen because a horizontal strip would have
    // shrunk the height stays shown.
    if (!horizontalBar) showH = false;
    vbar.visible = showV;
    hbar.visible = showH;
    // Without this, a drag begun before the bar hid would keep moving that offset.
    if (!showV) vbar.dragging = false;
    if (!showH) hbar.dragging = false;
}

// Examples: content 300 in a view of 200 gives 100; content 150 in a view of 200 gives 0.
int ScrollView::largestOffset(int64_t content, int64_t view) { return std::max(0, Geometry::clampToInt(content - view)); }

void ScrollView::clampOffsets(int largestX, int largestY) {
    // The inner max keeps std::clamp's upper bound from falling below 0, which std::clamp
    // requires.
    scrollX = std::clamp(scrollX, 0, std::max(0, largestX));
    scrollY = std::clamp(scrollY, 0, std::max(0, largestY));
}

void ScrollView::placeBars(const SDL_Rect& area, int64_t contentW, int64_t contentH, int largestX, int largestY) {
    const int viewW = viewWidth(area.w), viewH = viewHeight(area.h);
    // Example: thickness 12 and inset 2 give an 8-pixel track lying 2 pixels into the strip.
    const int across = thickness - 2 * inset;
    // Each bar spans only the view beside it, so the corner square where the strips meet is left
    // to drawPair.
    vbar.setGeometry(area.x + viewW + inset, area.y, across, viewH, Geometry::clampToInt(contentH), viewH, scrollY, largestY);
    hbar.setGeometry(area.x, area.y + viewH + inset, viewW, across, Geometry::clampToInt(contentW), viewW, scrollX, largestX);
}

void ScrollView::fit(const SDL_Rect& area, int64_t contentW, int64_t contentH) {
    chooseBars(contentW, contentH, area.w, area.h);
    clampOffsets(largestOffset(contentW, viewWidth(area.w)), largestOffset(contentH, viewHeight(area.h)));
    placeBars(area, contentW, contentH);
}

SDL_Rect ScrollView::rowInView(const SDL_Rect& view, int64_t top, int height) const {
    // Example: view.y 50, scrollY 200 and top 230 put the row at y 80 on screen.
    const SDL_Rect row{view.x, Geometry::clampToInt(int64_t(view.y) - scrollY + top), view.w, height};
    SDL_Rect out{};
    // When SDL_IntersectRect finds no overlap, the uncut row is returned.
    return SDL_IntersectRect(&row, &view, &out) ? out : row;
}

// Example: scrollY 100, viewH 50, top 170 and length 20 end at 190, which is past 150, so scrollY
// becomes 140.
void ScrollView::revealY(int64_t top, int length, int viewH) {
    if (top < scrollY)
        scrollY = Geometry::clampToInt(top);
    else if (top + length > int64_t(scrollY) + viewH)
        scrollY = Geometry::clampToInt(top + length - viewH);
}

bool ScrollView::pressStrip(ScrollBar::Orientation which, int px, int py, int page) {
    const bool horizontal = which == ScrollBar::Horizontal;
    ScrollBar& bar = horizontal ? hbar : vbar;
    const int along = horizontal ? px : py;
    if (bar.hitThumb(px, py)) {
        bar.beginDrag(along);
        return false;
    }
    int& offset = horizontal ? scrollX : scrollY;
    // pageStep is given a page of at least 1, so a zero or negative page from the owner still
    // moves the offset.
    offset = bar.pageStep(along, offset, std::max(1, page));
    return true;
}

bool ScrollView::press(int px, int py, int pageX, int pageY, bool& scrolled) {
    scrolled = false;
    // The vertical bar is tested before the horizontal one.
    if (vbar.visible && vbar.hitTrack(px, py)) {
        scrolled = pressStrip(ScrollBar::Vertical, px, py, pageY);
        return true;
    }
    if (hbar.visible && hbar.hitTrack(px, py)) {
        scrolled = pressStrip(ScrollBar::Horizontal, px, py, pageX);
        return true;
    }
    return false;
}

bool ScrollView::drag(int mx, int my, int64_t contentW, int64_t contentH, int viewW, int viewH) {
    if (!dragging()) return false;
    // Each dragTo is called without a largest offset, so both offsets run up to content - view.
    if (vbar.dragging) scrollY = vbar.dragTo(my, Geometry::clampToInt(contentH), viewH);
    if (hbar.dragging) scrollX = hbar.dragTo(mx, Geometry::clampToInt(contentW), viewW);
    return true;
}

void ScrollView::release() {
    vbar.dragging = false;
    hbar.dragging = false;
}

void ScrollView::wheel(const SDL_MouseWheelEvent& w, int rowStep, int columnStep, bool shiftTurnsSideways) {
    int64_t newY = scrollY, newX = scrollX;
    // Sideways-by-Shift applies only to a wheel with no horizontal part. A positive w.y lowers the
    // offset.
    if (shiftTurnsSideways && w.x == 0 && (SDL_GetModState() & KMOD_SHIFT)) {
        newX -= int64_t(w.y) * columnStep;
    } else {
        newY -= int64_t(w.y) * rowStep;
        newX -= int64_t(w.x) * columnStep;
    }
    // The result is saturated to int but not clamped to the content; the owner clamps it.
    scrollY = Geometry::clampToInt(newY);
    scrollX = Geometry::clampToInt(newX);
}

bool ScrollView::rowsMouse(const SDL_Event& e, int rowHeight, int column, const std::function<Extent()>& fitted,
                           const std::function<void()>& moved) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        const Extent x = fitted();
        bool paged = false;
        // A page is one row, or one column, short of the view, so the last line seen stays in
        // view. Example: viewH 400 with rows 20 high pages by 380.
        if (!press(e.button.x, e.button.y, x.viewW - column, x.viewH - rowHeight, paged)) return false;
        if (paged) moved();
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (!dragging()) return false;
        const Extent x = fitted();
        drag(e.motion.x, e.motion.y, x.contentW, x.contentH, x.viewW, x.viewH);
        moved();  // also when fitting hid the bar: the bars changed
        return true;
    }
    // This returns true even when nothing was being dragged.
    case SDL_MOUSEBUTTONUP: release(); return true;
    case SDL_MOUSEWHEEL:
        // Rows less than 1 pixel high would stall the wheel, so the wheel steps by 16 pixels
        // instead.
        wheel(e.wheel, rowHeight < 1 ? 16 : rowHeight, column);
        moved();
        return true;
    default: return false;
    }
}
