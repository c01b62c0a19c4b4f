/*
 * Keeps one process-wide switch that line reads on every call, so a toggle takes effect from the
 * next line written.
 */
#include "core/TraceOutput.h"

#include <cstdarg>
#include <cstdio>

namespace {

bool on = false;

}  // namespace

void TraceOutput::setEnabled(bool enabled) { on = enabled; }

bool TraceOutput::enabled() { return on; }

void TraceOutput::line(const char* format, ...) {
    if (!on) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
