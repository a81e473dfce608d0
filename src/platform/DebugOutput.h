#pragma once

namespace mirab::platform {

// printf-style trace to stderr (the links, the reports sent, the saves), for a user to
// attach to a bug report. Only when MIRAB_DEBUG is set to something other than "" or "0",
// or after EnableDebugOutput; otherwise silent. Any thread.
void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Turns the trace on for the rest of the run (--verbose).
void EnableDebugOutput();
bool DebugOutputEnabled();

} // namespace mirab::platform
