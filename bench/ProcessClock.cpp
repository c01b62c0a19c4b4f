/*
 * Reads the process's CPU time (user plus system, from getrusage) and its monotonic wall time,
 * each turned into floating-point seconds.
 */
#include "bench/ProcessClock.h"

#include <sys/resource.h>
#include <time.h>

double ProcessClock::cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double ProcessClock::wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
