#pragma once

#include "platform/WindowHandle.h"

#include <optional>
#include <vector>

namespace mirab::test {

// A window for the driver libraries to post to, with bounded waits for what came.
class MessageLog {
public:
    MessageLog();

    const MirabWindowHandle* Window() const { return window_.CHandle(); }

    // Takes the oldest message with this id, waiting at most timeoutMs for one.
    std::optional<platform::Message> Next(std::uint32_t id, int timeoutMs = 5000);
    // Takes everything that is already queued.
    std::vector<platform::Message> TakeAll();

private:
    platform::WindowHandle window_;
    std::vector<platform::Message> received_;
};

} // namespace mirab::test
