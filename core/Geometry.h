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
};
