/*
 * Holds one scroll bar's track and thumb rectangles and converts between scroll offsets and thumb
 * positions. `setGeometry` places the thumb, `beginDrag` records where a drag began, `dragTo`
 * turns later mouse positions into offsets from that record, and `pageStep` pages by the mouse's
 * side of the thumb.
 */
#include "core/ScrollBar.h"

#include "core/Painter.h"

#include <algorithm>
#include <climits>
#include <cmath>

// NaN gives 0, and values beyond int's range stop at INT_MAX or INT_MIN, so the conversion never
// overflows.
int ScrollBar::roundHalfAway(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);  // halves away from zero
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

void ScrollBar::setGeometry(int x, int y, int w, int h, int contentSize, int viewSize, int offset,
                            int largestOffset) {
    trackX = x;
    trackY = y;
    trackW = w;
    trackH = h;
    const bool horizontal = orientation == Horizontal;
    const int length = std::max(0, horizontal ? w : h);
    // Empty content counts as fully visible. Example: a 100-pixel track with content 400 and view
    // 100 gives ratio 0.25 and a thumb of 25, unless minThumb is larger.
    const double ratio = contentSize < 1 ? 1.0 : double(viewSize) / double(contentSize);
    int thumb = std::max(minThumb, roundHalfAway(length * ratio));
    // A negative largestOffset is derived as content minus view, never below 0, so 300 in the
    // example.
    if (largestOffset < 0) largestOffset = int(std::max<int64_t>(0, int64_t(contentSize) - viewSize));

    int shift = 0;
    if (thumb < length) {
        const int largest = std::max(1, largestOffset);
        // The thumb stays on its track even for an offset out of range.
        const int freeRoom = length - thumb;
        // In the example, offset 150 of 300 moves the thumb 75 * 150 / 300 = 37.5, rounded to 38
        // pixels. max(1, …) avoids dividing by zero when nothing scrolls.
        shift = roundHalfAway(double(freeRoom) * double(offset) / double(largest));
        shift = std::clamp(shift, 0, freeRoom);
    } else {
        // A minimum thumb longer than a short track would cover whatever lies
        // beyond the bar; it fills the track instead.
        thumb = length;
    }
    if (horizontal) {
        thumbX = x + shift;
        thumbY = y;
        thumbW = thumb;
        thumbH = h;
    } else {
        thumbX = x;
        thumbY = y + shift;
        thumbW = w;
        thumbH = thumb;
    }
}

void ScrollBar::draw(SDL_Renderer* r, SDL_Color trackColour, SDL_Color thumbColour) const {
    if (!r) return;
    const SDL_Rect track{trackX, trackY, trackW, trackH};
    Palette::setDrawColour(r, trackColour);
    Painter::fillRect(r, &track);
    const SDL_Rect thumb{thumbX, thumbY, thumbW, thumbH};
    Palette::setDrawColour(r, thumbColour);
    Painter::fillRect(r, &thumb);
}

void ScrollBar::drawPair(SDL_Renderer* r, const ScrollBar& vertical, const ScrollBar& horizontal) {
    if (vertical.visible) vertical.draw(r);
    if (horizontal.visible) horizontal.draw(r);
    if (vertical.visible && horizontal.visible) {
        // The square where the vertical bar's column meets the horizontal bar's row is filled only
        // when both bars show.
        const SDL_Rect corner{vertical.trackX, horizontal.trackY, vertical.trackW, horizontal.trackH};
        Palette::setDrawColour(r, Palette::ScrollTrack);
        Painter::fillRect(r, &corner);
    }
}

bool ScrollBar::hitThumb(int px, int py) const {
    return px >= thumbX && px < thumbX + thumbW && py >= thumbY && py < thumbY + thumbH;
}

bool ScrollBar::hitTrack(int px, int py) const {
    return px >= trackX && px < trackX + trackW && py >= trackY && py < trackY + trackH;
}

void ScrollBar::beginDrag(int mouse) {
    dragging = true;
    dragStartMouse = mouse;
    dragStartThumb = thumbStart();
}

int ScrollBar::dragTo(int mouse, int contentSize, int viewSize, int largestOffset) const {
    const int start = trackStart();
    const int length = std::max(0, trackLength());
    const int thumb = std::clamp(thumbLength(), 0, length);
    // The thumb moves as far as the mouse has since beginDrag and is kept on the track. The 64-bit
    // sums cannot overflow.
    const int64_t wanted = int64_t(mouse) - dragStartMouse + dragStartThumb;
    const int p = int(std::clamp<int64_t>(wanted, start, int64_t(start) + length - thumb));
    if (largestOffset < 0) largestOffset = int(std::max<int64_t>(0, int64_t(contentSize) - viewSize));
    const int range = std::max(1, length - thumb);
    // Example with start 0: a drag begun at mouse 10 with the thumb at 38, then moved to mouse 20,
    // gives p 48 and offset 300 * 48 / 75 = 192.
    return roundHalfAway(double(largestOffset) * double(p - start) / double(range));
}

int ScrollBar::pageStep(int mouse, int offset, int page) const {
    const int start = thumbStart();
    // A click before the thumb pages back, not below 0; a click after it pages forward, capped at
    // INT_MAX; a click on the thumb keeps the offset.
    if (mouse < start) return int(std::max<int64_t>(0, int64_t(offset) - page));
    if (mouse >= start + thumbLength())
        return int(std::min<int64_t>(INT_MAX, int64_t(offset) + page));
    return offset;
}
