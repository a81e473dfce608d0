#pragma once

#include "ReportChannel.h"
#include "SettingsReports.h"
#include "SharedSettings.h"

#include "platform/ThreadQueue.h"
#include "platform/WindowHandle.h"

#include <chrono>
#include <string>
#include <thread>

namespace mirab::device {

// The one background thread: takes apply requests (kApplyMessage, code in wParam,
// argument in lParam) from its queue in arrival order, sends their reports through the
// channel, ends each with the profile report and saves the settings. Requests that
// arrive while the channel is not ready are dropped unsaved. It never touches a control:
// it posts kApplyRingMessage to the main window instead.
class ApplyWorker {
public:
    ApplyWorker(SharedSettings& settings, ReportChannel& channel,
                platform::WindowHandle& mainWindow,
                std::chrono::milliseconds pause = std::chrono::milliseconds(400),
                std::string codePage = {});
    ~ApplyWorker();
    ApplyWorker(const ApplyWorker&) = delete;
    ApplyWorker& operator=(const ApplyWorker&) = delete;

    void Start();
    // Posts the quit message and waits for the thread; requests queued before it still run.
    void Stop();

    // Where the main window forwards the requests to (any thread).
    platform::ThreadQueue& Queue() { return queue_; }

private:
    void Run();

    SharedSettings& settings_;
    ReportChannel& channel_;
    platform::WindowHandle& mainWindow_;
    SettingsReports reports_;
    platform::ThreadQueue queue_;
    std::thread thread_;
};

} // namespace mirab::device
