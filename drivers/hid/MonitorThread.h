#pragma once

#include "DeviceWatch.h"

#include <memory>
#include <thread>

namespace mirab::hid {

// Runs one DeviceWatch on its own thread until Stop().
class MonitorThread {
public:
    MonitorThread() = default;
    ~MonitorThread();
    MonitorThread(const MonitorThread&) = delete;
    MonitorThread& operator=(const MonitorThread&) = delete;

    bool Start(std::unique_ptr<DeviceWatch> watch, DeviceEventSink& sink);
    // Wakes the thread, joins it and closes the watch; safe when not running.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

private:
    void Run();

    std::unique_ptr<DeviceWatch> watch_;
    DeviceEventSink* sink_ = nullptr;
    int wakeFds_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace mirab::hid
