#pragma once

#include "PendingRequests.h"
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
// channel, ends each with the profile report and saves the settings after every
// request, sent or not. A request that does not reach the mouse (the channel is not
// ready, or a report fails) stays pending, merged with later ones, and goes once the
// channel is ready again: on kResendMessage, with the next request, or when the retry
// interval has passed. kUnsentMessage tells the main window while something is pending.
// It never touches a control: it posts kApplyRingMessage to the main window instead.
class ApplyWorker {
public:
    ApplyWorker(SharedSettings& settings, ReportChannel& channel,
                platform::WindowHandle& mainWindow,
                std::chrono::milliseconds pause = std::chrono::milliseconds(400),
                std::string codePage = {},
                std::chrono::milliseconds retryInterval = std::chrono::milliseconds(1000));
    ~ApplyWorker();
    ApplyWorker(const ApplyWorker&) = delete;
    ApplyWorker& operator=(const ApplyWorker&) = delete;

    void Start();
    // Posts the quit message and waits for the thread; requests queued before it still run.
    void Stop();

    // Where the main window forwards the requests to (any thread).
    platform::ThreadQueue& Queue() { return queue_; }

private:
    // Passes reports on, notes whether one of them failed and tells the main window how
    // far the request has come.
    class FailureWatch : public ReportChannel {
    public:
        FailureWatch(ReportChannel& channel, platform::WindowHandle& mainWindow)
            : channel_(channel), mainWindow_(mainWindow) {}
        std::int32_t SetFeature(const std::uint8_t* report, std::int32_t length) override;
        bool Ready() const override { return channel_.Ready(); }
        void Begin(int reports);
        bool failed = false;

    private:
        ReportChannel& channel_;
        platform::WindowHandle& mainWindow_;
        int sending_ = 0; // the report on its way, from 1
        int total_ = 0;
    };

    void Run();
    void SendPending();
    bool Send(ApplyRequest request);
    void ShowUnsent();

    SharedSettings& settings_;
    ReportChannel& channel_;
    platform::WindowHandle& mainWindow_;
    FailureWatch watch_;
    SettingsReports reports_;
    std::chrono::milliseconds retryInterval_;
    PendingRequests pending_; // the worker thread's only
    bool unsentShown_ = false;
    platform::ThreadQueue queue_;
    std::thread thread_;
};

} // namespace mirab::device
