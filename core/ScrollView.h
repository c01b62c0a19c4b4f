#pragma once

#include "core/ScrollBar.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

// The scrolling part a widget embeds: a vertical and a horizontal bar, the
// two offsets, the choice of bars for a content and an area, clamping,
// placing the bars along the area's right and bottom edges, and the mouse on
// them (thumb drag, paging, release) and on the wheel.
//
// The view knows nothing of rows, lines or children: the owner keeps its own
// units and passes its steps, pages and largest offsets in. Input calls only
// move the offsets, unclamped where a page or wheel step may overshoot; the
// owner clamps afterwards (usually by fitting again) and redraws. Every
// operation costs O(1).
class ScrollView {
public:
    // thickness: each bar's strip across, in pixels; inset: how far inside
    // its strip a bar's track lies, on both sides across.
    ScrollView(int thickness, int minThumb, int inset = 0);

    ScrollBar vbar, hbar;
    int scrollX = 0, scrollY = 0;
    int thickness;
    int inset;

    // --- Fitting

    // Shows the bars a content of contentW x contentH needs in an area of
    // areaW x areaH: the direction that overflows the area gets its bar, and
    // then the other direction gets one when its content overflows the room
    // that bar leaves. Without horizontalBar the horizontal bar stays hidden
    // after the choice, which still counts the room it would have taken. A
    // bar that hides stops being dragged.
    void chooseBars(int64_t contentW, int64_t contentH, int areaW, int areaH, bool horizontalBar = true);
    // The area less the strips of the shown bars.
    int viewWidth(int areaW) const { return vbar.visible ? areaW - thickness : areaW; }
    int viewHeight(int areaH) const { return hbar.visible ? areaH - thickness : areaH; }
    // max(0, content - view), saturating at the int range.
    static int largestOffset(int64_t content, int64_t view);
    // Puts each offset into [0, its largest].
    void clampOffsets(int largestX, int largestY);
    // Places both bars, shown or not, along the right and bottom edges of
    // the area, each over the view beside it, with thumbs for the current
    // offsets. A negative largest offset means content - view.
    void placeBars(const SDL_Rect& area, int64_t contentW, int64_t contentH, int largestX = -1,
                   int largestY = -1);
    // chooseBars, clampOffsets to content - view, placeBars: the whole fit
    // for an owner whose offsets run in pixels up to content - view.
    void fit(const SDL_Rect& area, int64_t contentW, int64_t contentH);

    // Scrolls vertically by the least that brings [top, top + length) into
    // a view viewH high: a span above the view comes to its top edge, one
    // below to its bottom edge (even when taller than the view). Unclamped.
    void revealY(int64_t top, int length, int viewH);

    // The band [top, top + height) of a content scrolled by scrollY, in a
    // view at that rectangle: cut to the view, or whole where it lies
    // outside (so a script aiming at a row scrolled away hears where it is).
    SDL_Rect rowInView(const SDL_Rect& view, int64_t top, int height) const;

    // --- Input

    // A press on a shown bar's track: on the thumb it starts a drag, beside
    // it it pages by pageX or pageY (at least 1) towards the press, and sets
    // scrolled. False when the press hit neither bar; nothing changed then.
    bool press(int px, int py, int pageX, int pageY, bool& scrolled);
    // A press the owner already knows lies on that bar's strip, which may
    // be wider than its track: a drag on the thumb, else a page towards the
    // press. True when it paged rather than grabbed the thumb.
    bool pressStrip(ScrollBar::Orientation which, int px, int py, int page);
    bool dragging() const { return vbar.dragging || hbar.dragging; }
    // A motion during a thumb drag: the dragged offsets follow the pointer
    // (offsets up to content - view). False when no thumb is dragged.
    bool drag(int mx, int my, int64_t contentW, int64_t contentH, int viewW, int viewH);
    void release();
    // A wheel event: up and down by rowStep, sideways by columnStep. With
    // shiftTurnsSideways, a plain up-down wheel with Shift held scrolls
    // sideways only.
    void wheel(const SDL_MouseWheelEvent& w, int rowStep, int columnStep, bool shiftTurnsSideways = true);

    // The bars' share of the mouse for a view of rows rowHeight pixels high
    // whose bars are fitted on demand: a press on a bar grabs the thumb or
    // pages (a view less one row down, less one column across), a motion
    // drags a grabbed thumb, a release lets go, the wheel steps by a row (16
    // pixels for rows below 1) or a column. fitted() brings the bars up to
    // date and tells the sizes; it runs before a press and before a drag,
    // never for the wheel. moved() runs after the offsets moved (the owner
    // fits again and redraws). True when the event was the bars'; false for
    // a press off the bars and for events the bars have no part in.
    struct Extent {
        int64_t contentW, contentH;
        int viewW, viewH;
    };
    bool rowsMouse(const SDL_Event& e, int rowHeight, int column, const std::function<Extent()>& fitted,
                   const std::function<void()>& moved);

    // --- Drawing

    // The shown bars and, when both show, the corner between them.
    void draw(SDL_Renderer* r) const { ScrollBar::drawPair(r, vbar, hbar); }
};
