/*
 * Checks the integer geometry helpers against tables of cases: squeezing 64-bit values into int
 * and into half the int range, comparing rectangles, testing containment and fitting a picture
 * into a box. Each case prints its inputs on failure, so a wrong row can be found from the output
 * alone.
 */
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
        // clampToInt saturates at INT_MIN and INT_MAX, and clampToHalfInt at INT_MIN / 2 and
        // INT_MAX / 2, so INT_MAX / 2 + 1 already becomes INT_MAX / 2.
        EXPECT_EQ(Geometry::clampToInt(c.v), c.full) << c.v;
        EXPECT_EQ(Geometry::clampToHalfInt(c.v), c.half) << c.v;
    }
}

TEST(Geometry, SameRectComparesEveryField) {
    const SDL_Rect a{1, 2, 3, 4};
    EXPECT_TRUE(Geometry::sameRect(a, SDL_Rect{1, 2, 3, 4}));
    // Changing any single field must make the rectangles differ.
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
    // Edges count as inside: {39, 59, 1, 1} is the last pixel of 10..39 by 20..59. The case at
    // INT_MAX - 1 and the huge outer rectangle check that x + w near the int limit gives the right
    // answer.
    for (const auto& c : cases)
        EXPECT_EQ(Geometry::contains(outer, c.inner), c.inside)
            << c.inner.x << " " << c.inner.y << " " << c.inner.w << " " << c.inner.h;
    const SDL_Rect huge{INT_MAX - 10, INT_MAX - 10, 10, 10};
    EXPECT_TRUE(Geometry::contains(huge, SDL_Rect{INT_MAX - 5, INT_MAX - 5, 5, 5}));
}

TEST(Geometry, FitInsideKeepsProportionsCentresAndShowsNothingForEmptySizes) {
    struct Case {
        SDL_Rect box;
        int w, h;
        SDL_Rect fitted;
    } cases[] = {
        {{0, 0, 100, 100}, 200, 100, {0, 25, 100, 50}},    // wide: as wide as the box
        {{0, 0, 100, 100}, 100, 200, {25, 0, 50, 100}},    // tall: as high as the box
        {{10, 20, 100, 50}, 10, 5, {10, 20, 100, 50}},     // small: enlarged
        {{10, 20, 100, 50}, 1, 1, {35, 20, 50, 50}},
        {{0, 0, 3, 1000}, 1000, 1, {0, 499, 3, 1}},        // never thinner than a pixel
        {{5, 6, 0, 10}, 10, 10, {5, 6, 0, 0}},             // no room
        {{5, 6, 10, -1}, 10, 10, {5, 6, 0, 0}},
        {{5, 6, 10, 10}, 0, 10, {5, 6, 0, 0}},             // no picture
    };
    // Traced cases: 200x100 in 100x100 scales to 100x50 and centres at y (100 - 50) / 2 = 25; 1x1
    // in 100x50 becomes 50x50 at x 10 + 25 = 35; 1000x1 in 3x1000 would be 3 wide and 0.003 high,
    // so it is kept 1 high at y 499.
    for (const auto& c : cases) {
        // A box or picture with zero or negative size yields 0x0 at the box's own x and y.
        const SDL_Rect got = Geometry::fitInside(c.box, c.w, c.h);
        EXPECT_TRUE(Geometry::sameRect(got, c.fitted))
            << c.w << "x" << c.h << " in " << c.box.w << "x" << c.box.h << ": got " << got.x << "," << got.y << " "
            << got.w << "x" << got.h;
    }
}
