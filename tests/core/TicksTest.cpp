#include "core/Ticks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint32_t kMax = UINT32_MAX;

}  // namespace

TEST(Ticks, ComparesAcrossTheWrap) {
    struct Case {
        uint32_t now, since;
        int32_t diff;
        uint32_t elapsed;
    } cases[] = {
        {1000, 400, 600, 600},
        {400, 1000, -600, 0},            // a lagging clock: no time
        {5, kMax - 4, 10, 10},           // the counter wrapped between the two
        {kMax - 4, 5, -10, 0},
        {0, kMax, 1, 1},
        {0x80000000u, 1, INT32_MAX, uint32_t(INT32_MAX)},
        {0, 0x80000000u, INT32_MIN, 0},  // half the circle apart reads as before
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ticks::diff(c.now, c.since), c.diff) << c.now << " " << c.since;
        EXPECT_EQ(Ticks::elapsed(c.now, c.since), c.elapsed) << c.now << " " << c.since;
        EXPECT_EQ(Ticks::until(c.since, c.now), c.elapsed) << c.now << " " << c.since;
    }
}

TEST(Ticks, PassedAndLater) {
    struct Case {
        uint32_t now, since, ms;
        bool passed;
    } cases[] = {
        {1500, 1000, 500, true}, {1499, 1000, 500, false}, {10, kMax - 489, 500, true},
        {9, kMax - 489, 500, false}, {999, 1000, 0, false},  // a lagging clock has not reached even 0 ms
    };
    for (const auto& c : cases) EXPECT_EQ(Ticks::passed(c.now, c.since, c.ms), c.passed) << c.now << " " << c.since;

    EXPECT_EQ(Ticks::later(100, 200), 200u);
    EXPECT_EQ(Ticks::later(200, 100), 200u);
    EXPECT_EQ(Ticks::later(kMax - 10, 5), 5u);  // 5 comes after the wrap
    EXPECT_EQ(Ticks::later(5, kMax - 10), 5u);
    EXPECT_EQ(Ticks::later(7, 7), 7u);
}
