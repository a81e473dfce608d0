/*
 * Sends the pages' requests to the mouse on a thread of its own and keeps those that fail for
 * another try. Messages reach Run through the queue; requests are merged into the pending list,
 * and SendPending works it off from the oldest. The reports pass through the watch, which notes
 * failures. Alongside, the worker keeps an image of the settings the mouse holds and stores its
 * fingerprint.
 */
#include "ApplyWorker.h"

#include "ApplyRequest.h"
#include "DeviceMessages.h"
#include "MouseReport.h"

#include "model/MouseImage.h"

#include "platform/DebugOutput.h"
#include "platform/Message.h"

#include <algorithm>
#include <string>
#include <utility>

namespace mirab::device {

namespace {

// The report as the simulator logs it: lower-case hex, no spaces.
std::string Hex(const std::uint8_t* bytes, std::int32_t length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::int32_t i = 0; i < length; ++i) {
        // High half first: 0x3F becomes "3f".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace

std::int32_t ApplyWorker::FailureWatch::SetFeature(const std::uint8_t* report,
                                                   std::int32_t length) {
    // Once abandoned is set, reports fail at once without reaching the channel. A failure sticks
    // until Send clears it, so one lost report in the middle marks the whole request.
    const std::int32_t sent = abandoned ? 0 : channel_.SetFeature(report, length);
    failed = failed || sent == 0;
    if (platform::DebugOutputEnabled()) {
        platform::DebugOutput("apply: report %s: %s\n", Hex(report, length).c_str(),
                              sent != 0 ? "sent" : "failed");
    }
    return sent;
}

// The reports are given the watch instead of the channel, or failures would go unnoticed.
ApplyWorker::ApplyWorker(SharedSettings& settings, ReportChannel& channel,
                         platform::WindowHandle& mainWindow, std::chrono::milliseconds pause,
                         std::string codePage, std::chrono::milliseconds retryInterval)
    : settings_(settings), channel_(channel), mainWindow_(mainWindow), watch_(channel),
      reports_(watch_, pause, std::move(codePage)), retryInterval_(retryInterval) {}

ApplyWorker::~ApplyWorker() {
    // Destroying a thread that is still joinable would end the program.
    Stop();
}

void ApplyWorker::Start() {
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    }
}

// The limit bounds the wait for a normal end, not the call itself: after it, remaining reports are
// given up, and join still waits for the one under way.
void ApplyWorker::Stop(std::chrono::milliseconds within) {
    if (!thread_.joinable()) {
        return;
    }
    queue_.Post(platform::kQuitMessage);
    {
        std::unique_lock lock(stopMutex_);
        // wait_for adds the limit to the present time, which a huge duration would overflow.
        const auto limit = std::min<std::chrono::milliseconds>(within, std::chrono::hours(24));
        if (!stopped_.wait_for(lock, limit, [this] { return finished_; })) {
            watch_.abandoned = true;
        }
    }
    thread_.join();
}

void ApplyWorker::Run() {
    for (;;) {
        // While something is pending, the wait is also the retry timer.
        const auto message =
            pending_.Empty() ? std::optional(queue_.Wait()) : queue_.WaitFor(retryInterval_);
        // No message means that the retry interval ran out.
        if (!message || message->id == kResendMessage) {
            SendPending();
            continue;
        }
        if (message->id == platform::kQuitMessage) {
            // Set under the lock, so that Stop cannot miss the notification between testing
            // finished_ and going to sleep.
            std::lock_guard lock(stopMutex_);
            finished_ = true;
            stopped_.notify_all();
            return;
        }
        if (message->id == kMouseReportMessage) {
            TakeMouseReport(static_cast<std::uint32_t>(message->wParam),
                            static_cast<std::uint32_t>(message->lParam));
            continue;
        }
        if (message->id == kMouseHoldsSettingsMessage) {
            // The present settings become the image without anything being sent.
            mouseImage_ = settings_.Snapshot();
            SaveMouseImage();
            continue;
        }
        if (message->id != kApplyMessage) {
            continue;
        }
        // Merged with what is pending, it goes now if it can; saved either way, so
        // that no edit waits for the mouse to reach the disk.
        pending_.Add({static_cast<std::int32_t>(message->wParam),
                      static_cast<std::int32_t>(message->lParam)});
        if (!channel_.Ready()) {
            platform::DebugOutput("apply: request %d,%d held: the mouse is not ready\n",
                                  static_cast<int>(message->wParam),
                                  static_cast<int>(message->lParam));
            // Send saves as well, but it does not run while the channel is not ready.
            settings_.Save();
        }
        SendPending();
    }
}

void ApplyWorker::SendPending() {
    while (channel_.Ready()) {
        const auto request = pending_.Oldest();
        // A failed request stays at the head, so later ones do not overtake it.
        if (!request || !Send(*request)) {
            break;
        }
        pending_.DropOldest();
    }
    // Every request has reached the mouse: it holds the settings they were sent from.
    if (pending_.Empty() && lastSent_) {
        mouseImage_ = std::move(lastSent_);
        SaveMouseImage();
    }
    ShowUnsent();
}

// Sends and saves; true when every report of the request reached the mouse.
bool ApplyWorker::Send(ApplyRequest request) {
    mainWindow_.Post(kApplyRingMessage, 1);
    watch_.failed = false;
    // One snapshot serves all reports of the request, so an edit made meanwhile cannot mix into
    // them.
    auto snapshot = settings_.Snapshot();
    SendApplyReports(reports_, *snapshot, request);
    platform::DebugOutput("apply: request %d,%d: %s\n", request.code, request.argument,
                          watch_.failed ? "a report failed, kept to send again" : "sent");
    settings_.Save();
    mainWindow_.Post(kApplyRingMessage, 0);
    if (watch_.failed) {
        // The mouse may now hold only part of the request. If A succeeds and B fails, the image
        // stays as it was until B gets through.
        lastSent_.reset();
        return false;
    }
    lastSent_ = std::move(snapshot);
    return true;
}

void ApplyWorker::TakeMouseReport(std::uint32_t kind, std::uint32_t v) {
    // Without an image there is nothing to update, and the report is dropped.
    if (mouseImage_ &&
        device::TakeMouseReport(*mouseImage_, mouseImage_->CurrentIndex(), kind, v)) {
        SaveMouseImage();
    }
}

void ApplyWorker::SaveMouseImage() {
    if (mouseImageFile_.empty() || !mouseImage_) {
        return;
    }
    const std::uint64_t fingerprint = ImageFingerprint(*mouseImage_);
    // An unchanged image is not written again. The fingerprint is remembered only after a
    // successful write, so a failed one is tried at the next call.
    if (savedImage_ != fingerprint && mirab::SaveMouseImage(mouseImageFile_, fingerprint)) {
        savedImage_ = fingerprint;
    }
}

void ApplyWorker::ShowUnsent() {
    const bool unsent = !pending_.Empty();
    // The window hears only of changes, not of every retry.
    if (unsent != unsentShown_) {
        unsentShown_ = unsent;
        mainWindow_.Post(kUnsentMessage, unsent ? 1 : 0);
    }
}

} // namespace mirab::device
