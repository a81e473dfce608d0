#pragma once

#include "HookApi.h"
#include "RecordingSource.h"

#include "platform/WindowHandle.h"

namespace mirab::pages {

// Recording through the input hook: every key and button of the desktop, posted to the
// main window as message 1034, which hands them to the page.
class HookRecordingSource final : public RecordingSource {
public:
    HookRecordingSource(const HookApi& hook, platform::WindowHandle& window)
        : hook_(hook), window_(window) {}

    bool Start() override;
    void Stop() override;
    void PointerOverRecordBox(bool over) override;
    RecordingScope Scope() const override { return RecordingScope::Desktop; }

private:
    const HookApi& hook_;
    platform::WindowHandle& window_;
};

} // namespace mirab::pages
