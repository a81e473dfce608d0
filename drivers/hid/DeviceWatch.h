#pragma once

#include <cstdint>
#include <vector>

namespace mirab::hid {

// What a watch learns about its device, on the monitor thread.
class DeviceEventSink {
public:
    virtual void Arrived(bool arrived) = 0;
    virtual void Status(std::uint32_t word) = 0;

protected:
    ~DeviceEventSink() = default;
};

// The hotplug and status source of one device: udev and hidraw for the mouse, the
// socket for the simulated one. The monitor thread waits until one of Fds() is
// readable or TimeoutMs() has passed (-1: no timeout), then calls Service().
class DeviceWatch {
public:
    virtual ~DeviceWatch() = default;

    virtual std::vector<int> Fds() const = 0;
    virtual int TimeoutMs() const = 0;
    // Reads what is ready without blocking and reports it.
    virtual void Service(DeviceEventSink& sink) = 0;
};

} // namespace mirab::hid
