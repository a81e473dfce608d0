#pragma once

#include "DeviceId.h"
#include "DeviceWatch.h"
#include "LineChannel.h"

#include <string>

namespace mirab::hid {

// Follows one link of the simulated mouse. The simulator reports the link's state when
// the watch connects and every change afterwards; a simulator that goes away counts as
// a removal, and the watch reconnects when it comes back.
class SimWatch final : public DeviceWatch {
public:
    SimWatch(std::string socketPath, DeviceId id);

    std::vector<int> Fds() const override;
    int TimeoutMs() const override;
    void Service(DeviceEventSink& sink) override;

private:
    // Connects and reads the link's state; false when the simulator is not there.
    bool Connect();
    void Lost(DeviceEventSink& sink);
    void SetPlugged(bool plugged, DeviceEventSink& sink);
    void Handle(std::string_view line, DeviceEventSink& sink);

    std::string socketPath_;
    DeviceId id_;
    LineChannel channel_;
    bool plugged_ = false;
};

} // namespace mirab::hid
