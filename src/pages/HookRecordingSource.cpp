#include "HookRecordingSource.h"

namespace mirab::pages {

// Mouse buttons are reported only once the pointer has left the record box, so the click
// that stops the recording is not recorded.
bool HookRecordingSource::Start() {
    const bool seen = hook_.installhook(window_.CHandle());
    hook_.enablehook(1);
    hook_.mousewheelenable(0);
    return seen;
}

void HookRecordingSource::Stop() {
    hook_.removehook();
    hook_.removemousehook();
    hook_.enablemousehook(0);
    hook_.enablehook(0);
    hook_.mousewheelenable(0);
}

void HookRecordingSource::PointerOverRecordBox(bool over) {
    hook_.enablemousehook(over ? 0 : 1);
}

} // namespace mirab::pages
