#pragma once

#include "DeviceId.h"
#include "DeviceWatch.h"

#include <memory>
#include <string>

struct udev;
struct udev_device;
struct udev_monitor;

namespace mirab::hid {

// Follows the mouse's hidraw nodes through libudev and reads the status reports of its
// vendor interface. The device counts as present while any of its nodes exists.
class UdevWatch final : public DeviceWatch {
public:
    // Null when libudev cannot watch (no netlink access, say).
    static std::unique_ptr<UdevWatch> Start(DeviceId id);
    ~UdevWatch() override;

    std::vector<int> Fds() const override;
    // While a node's reader could not be opened yet, the watch tries again shortly.
    int TimeoutMs() const override;
    void Service(DeviceEventSink& sink) override;

private:
    struct Node {
        std::string syspath;
        std::string devnode;
        int readFd = -1;
        int retriesLeft = 0; // tries left to open the reader of a node that did not answer
    };

    UdevWatch(DeviceId id, udev* context, udev_monitor* monitor);
    bool Matches(udev_device* device) const;
    void Add(udev_device* device, DeviceEventSink* sink);
    void Remove(const std::string& syspath, DeviceEventSink& sink);
    void OpenReader(Node& node);
    void ReadStatus(Node& node, DeviceEventSink& sink);

    DeviceId id_;
    udev* udev_;
    udev_monitor* monitor_;
    std::vector<Node> nodes_;
};

} // namespace mirab::hid
