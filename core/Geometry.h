#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>

// Integer geometry shared by the widgets: sums are formed in 64 bits and
// brought back into int here, so a huge scroll offset or item count pins at
// the limit instead of wrapping. Every operation costs O(1).
struct Geometry {
    // v pinned to [INT_MIN, INT_MAX].
    static constexpr int clampToInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
    // v pinned to [INT_MIN / 2, INT_MAX / 2]: two such values still add up
    // without overflow, which a layout that keeps adding to its pen needs.
    static constexpr int clampToHalfInt(int64_t v) {
        return int(std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2));
    }
    // Whether two rectangles have the same place and size.
    static constexpr bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
    // A w x h picture scaled to fit inside `box` keeping its proportions
    // (enlarged as well) and centred there; {box.x, box.y, 0, 0} when the
    // box or the picture is empty.
    static SDL_Rect fitInside(const SDL_Rect& box, int w, int h) {
        if (box.w <= 0 || box.h <= 0 || w <= 0 || h <= 0) return SDL_Rect{box.x, box.y, 0, 0};
        const double scale = std::min(static_cast<double>(box.w) / w, static_cast<double>(box.h) / h);
        const int dw = std::max(1, static_cast<int>(w * scale));
        const int dh = std::max(1, static_cast<int>(h * scale));
        return SDL_Rect{box.x + (box.w - dw) / 2, box.y + (box.h - dh) / 2, dw, dh};
    }
    // Whether `inner` lies wholly inside `outer` (an empty inner anywhere).
    static constexpr bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
        if (inner.w <= 0 || inner.h <= 0) return true;
        return inner.x >= outer.x && inner.y >= outer.y && int64_t(inner.x) + inner.w <= int64_t(outer.x) + outer.w &&
               int64_t(inner.y) + inner.h <= int64_t(outer.y) + outer.h;
    }
};
