#pragma once

namespace mirab::platform {

// printf-style trace to stderr, only when MIRAB_DEBUG is set; otherwise silent.
void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace mirab::platform
