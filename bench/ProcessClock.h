#pragma once

// The CPU time of the whole process, all threads together: a GL driver that
// rasterises on the CPU does its work in threads of its own, which the main
// thread's wall time does not show.
class ProcessClock {
public:
    // User plus system time of the process so far, in seconds.
    static double cpuSeconds();
    // Wall time on the monotonic clock, in seconds.
    static double wallSeconds();
};
