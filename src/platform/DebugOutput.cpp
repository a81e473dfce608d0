#include "DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace mirab::platform {

void DebugOutput(const char* format, ...) {
    static const bool enabled = std::getenv("MIRAB_DEBUG") != nullptr;
    if (!enabled) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace mirab::platform
