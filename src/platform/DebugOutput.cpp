#include "DebugOutput.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mirab::platform {

namespace {

bool AskedForByEnvironment() {
    const char* value = std::getenv("MIRAB_DEBUG");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

std::atomic<bool>& Enabled() {
    static std::atomic<bool> enabled{AskedForByEnvironment()};
    return enabled;
}

} // namespace

void EnableDebugOutput() {
    Enabled() = true;
}

bool DebugOutputEnabled() {
    return Enabled();
}

void DebugOutput(const char* format, ...) {
    if (!DebugOutputEnabled()) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace mirab::platform
