#pragma once

#include <cstdint>

// Arithmetic on the 32-bit millisecond tick counter (SDL_GetTicks and the
// times handed to tick and nextTickAt). The counter wraps after about 49.7
// days, so times are compared by their difference modulo 2^32, read as a
// signed number: correct while the two lie less than about 24.8 days apart,
// on both sides of a wrap. Every operation costs O(1).
struct Ticks {
    // Milliseconds from `from` to `to`: negative when `to` lies before.
    static constexpr int32_t diff(uint32_t to, uint32_t from) { return int32_t(to - from); }
    // Milliseconds from `since` to `now`; a `now` before `since` (a clock
    // that lags an event) counts as no time at all.
    static constexpr uint32_t elapsed(uint32_t now, uint32_t since) {
        const int32_t d = diff(now, since);
        return d < 0 ? 0u : uint32_t(d);
    }
    // Milliseconds left from `now` until `at`; none once `at` has passed.
    static constexpr uint32_t until(uint32_t now, uint32_t at) { return elapsed(at, now); }
    // Whether at least `ms` have gone by from `since` to `now`.
    static constexpr bool passed(uint32_t now, uint32_t since, uint32_t ms) { return diff(now, since) >= int32_t(ms); }
    // The later of two times.
    static constexpr uint32_t later(uint32_t a, uint32_t b) { return diff(b, a) > 0 ? b : a; }
};
