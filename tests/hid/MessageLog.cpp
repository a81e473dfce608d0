#include "MessageLog.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace mirab::test {

MessageLog::MessageLog() {
    window_.SetHandler([this](const platform::Message& message) { received_.push_back(message); });
}

std::optional<platform::Message> MessageLog::Next(std::uint32_t id, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        window_.DrainPending();
        const auto found = std::find_if(received_.begin(), received_.end(),
                                        [id](const platform::Message& m) { return m.id == id; });
        if (found != received_.end()) {
            const platform::Message message = *found;
            received_.erase(found);
            return message;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        window_.WaitForMessage(static_cast<int>(left.count()));
    }
}

std::vector<platform::Message> MessageLog::TakeAll() {
    window_.DrainPending();
    return std::exchange(received_, {});
}

} // namespace mirab::test
