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
