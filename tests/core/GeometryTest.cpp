#include "core/Geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

TEST(Geometry, ClampsToIntAtTheLimits) {
    struct Case {
        int64_t v;
        int full, half;
    } cases[] = {
        {0, 0, 0},
        {-7, -7, -7},
        {int64_t(INT_MAX), INT_MAX, INT_MAX / 2},
        {int64_t(INT_MAX) + 1, INT_MAX, INT_MAX / 2},
        {int64_t(INT_MIN), INT_MIN, INT_MIN / 2},
        {int64_t(INT_MIN) - 1, INT_MIN, INT_MIN / 2},
        {INT64_MAX, INT_MAX, INT_MAX / 2},
        {INT64_MIN, INT_MIN, INT_MIN / 2},
        {INT_MAX / 2, INT_MAX / 2, INT_MAX / 2},
        {INT_MAX / 2 + 1, INT_MAX / 2 + 1, INT_MAX / 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Geometry::clampToInt(c.v), c.full) << c.v;
        EXPECT_EQ(Geometry::clampToHalfInt(c.v), c.half) << c.v;
    }
}

TEST(Geometry, SameRectComparesEveryField) {
    const SDL_Rect a{1, 2, 3, 4};
    EXPECT_TRUE(Geometry::sameRect(a, SDL_Rect{1, 2, 3, 4}));
    for (const SDL_Rect b : {SDL_Rect{0, 2, 3, 4}, SDL_Rect{1, 0, 3, 4}, SDL_Rect{1, 2, 0, 4}, SDL_Rect{1, 2, 3, 0}})
        EXPECT_FALSE(Geometry::sameRect(a, b)) << b.x << " " << b.y << " " << b.w << " " << b.h;
}

TEST(Geometry, ContainsOnlyRectanglesWhollyInsideIncludingTheEdges) {
    const SDL_Rect outer{10, 20, 30, 40};
    struct Case {
        SDL_Rect inner;
        bool inside;
    } cases[] = {
        {{10, 20, 30, 40}, true},   // itself
        {{15, 25, 5, 5}, true},
        {{39, 59, 1, 1}, true},     // the last pixel
        {{40, 20, 1, 1}, false},    // just right of it
        {{10, 60, 1, 1}, false},    // just below it
        {{9, 20, 5, 5}, false},     // sticks out on the left
        {{10, 19, 5, 5}, false},    // and at the top
        {{10, 20, 31, 40}, false},  // one wider
        {{10, 20, 30, 41}, false},  // one taller
        {{INT_MAX - 1, 20, 5, 5}, false},
        {{0, 0, 0, 0}, true},       // empty: nothing sticks out
    };
    for (const auto& c : cases)
        EXPECT_EQ(Geometry::contains(outer, c.inner), c.inside)
            << c.inner.x << " " << c.inner.y << " " << c.inner.w << " " << c.inner.h;
    const SDL_Rect huge{INT_MAX - 10, INT_MAX - 10, 10, 10};
    EXPECT_TRUE(Geometry::contains(huge, SDL_Rect{INT_MAX - 5, INT_MAX - 5, 5, 5}));
}
