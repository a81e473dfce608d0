#pragma once

#include <cstdint>

namespace mirab::device {

// Where the worker's feature reports go: the link that is up, or a printer in tools.
class ReportChannel {
public:
    virtual ~ReportChannel() = default;

    // Non-zero when the report was sent.
    virtual std::int32_t SetFeature(const std::uint8_t* report, std::int32_t length) = 0;

    // Whether the mouse takes settings now (some link up, mouse awake).
    virtual bool Ready() const { return true; }
};

} // namespace mirab::device
