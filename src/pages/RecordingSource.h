#pragma once

#include <cstdint>
#include <functional>

namespace mirab::pages {

// Where a recording's keys and buttons are seen.
enum class RecordingScope { Desktop, Window };

// An event as the input hook posts it (message 1034): the code, and the flag.
using RecordEventSink = std::function<void(std::uintptr_t code, std::intptr_t flag)>;

// What feeds a recording: the input hook (the whole desktop) or the program's own window.
// The page starts one for each recording and stops it when the recording ends.
class RecordingSource {
public:
    virtual ~RecordingSource() = default;
    // false when it cannot see anything: the page falls back on another source.
    virtual bool Start() = 0;
    // No event arrives once it has returned.
    virtual void Stop() = 0;
    // The pointer is over the record box (true) or has left it: buttons pressed there
    // start and stop the recording and are not recorded.
    virtual void PointerOverRecordBox(bool over) = 0;
    virtual RecordingScope Scope() const = 0;
};

// Whether the session's input is out of the input hook's sight: a Wayland session (the
// hook sees X programs only there, through XWayland).
bool WaylandSession();

} // namespace mirab::pages
