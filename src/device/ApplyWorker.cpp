#include "ApplyWorker.h"

#include "ApplyRequest.h"
#include "DeviceMessages.h"

#include "platform/Message.h"

#include <utility>

namespace mirab::device {

ApplyWorker::ApplyWorker(SharedSettings& settings, ReportChannel& channel,
                         platform::WindowHandle& mainWindow, std::chrono::milliseconds pause,
                         std::string codePage)
    : settings_(settings), channel_(channel), mainWindow_(mainWindow),
      reports_(channel, pause, std::move(codePage)) {}

ApplyWorker::~ApplyWorker() {
    Stop();
}

void ApplyWorker::Start() {
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    }
}

void ApplyWorker::Stop() {
    if (thread_.joinable()) {
        queue_.Post(platform::kQuitMessage);
        thread_.join();
    }
}

void ApplyWorker::Run() {
    for (;;) {
        const platform::Message message = queue_.Wait();
        if (message.id == platform::kQuitMessage) {
            return;
        }
        if (message.id != kApplyMessage || !channel_.Ready()) {
            continue;
        }
        const ApplyRequest request{static_cast<std::int32_t>(message.wParam),
                                   static_cast<std::int32_t>(message.lParam)};
        mainWindow_.Post(kApplyRingMessage, 1);
        const auto snapshot = settings_.Snapshot();
        SendApplyReports(reports_, *snapshot, request);
        settings_.Save();
        mainWindow_.Post(kApplyRingMessage, 0);
    }
}

} // namespace mirab::device
