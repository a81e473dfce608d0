#pragma once

#include "PendingRequests.h"
#include "ReportChannel.h"
#include "SettingsReports.h"
#include "SharedSettings.h"

#include "platform/ThreadQueue.h"
#include "platform/WindowHandle.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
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
// With a mouse-image file it keeps there the fingerprint of what the mouse holds: the
// settings once every request has reached it, changed by what the mouse reports itself.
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

    // Before Start: where the fingerprint of what the mouse holds is kept (none: nowhere).
    void SetMouseImageFile(std::filesystem::path file) { mouseImageFile_ = std::move(file); }

    void Start();
    // Posts the quit message and waits for the thread; requests queued before it still
    // run, for at most `within`: after that, reports are no longer sent and what did not
    // go stays unsent (the next start sends it, as the mouse image shows).
    void Stop(std::chrono::milliseconds within = std::chrono::milliseconds::max());

    // Where the main window forwards the requests to (any thread).
    platform::ThreadQueue& Queue() { return queue_; }

private:
    // Passes reports on and notes whether one of them failed.
    class FailureWatch : public ReportChannel {
    public:
        explicit FailureWatch(ReportChannel& channel) : channel_(channel) {}
        std::int32_t SetFeature(const std::uint8_t* report, std::int32_t length) override;
        bool Ready() const override { return channel_.Ready(); }
        bool failed = false;
        std::atomic<bool> abandoned{false}; // the stop's time is up: nothing more goes out

    private:
        ReportChannel& channel_;
    };

    void Run();
    void SendPending();
    bool Send(ApplyRequest request);
    void ShowUnsent();
    void TakeMouseReport(std::uint32_t kind, std::uint32_t v);
    void SaveMouseImage();

    SharedSettings& settings_;
    ReportChannel& channel_;
    platform::WindowHandle& mainWindow_;
    FailureWatch watch_;
    SettingsReports reports_;
    std::chrono::milliseconds retryInterval_;
    PendingRequests pending_; // the worker thread's only
    std::filesystem::path mouseImageFile_;
    // The worker thread's: what the mouse holds (none while unknown), the settings of the
    // last request that reached it, and the fingerprint last saved.
    std::unique_ptr<SettingsBlock> mouseImage_;
    std::unique_ptr<SettingsBlock> lastSent_;
    std::optional<std::uint64_t> savedImage_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool finished_ = false;
    bool unsentShown_ = false;
    platform::ThreadQueue queue_;
    std::thread thread_;
};

} // namespace mirab::device
