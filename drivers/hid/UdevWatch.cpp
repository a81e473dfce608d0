#include "UdevWatch.h"

#include "MouseFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace mirab::hid {

namespace {

constexpr std::size_t kMaxInputReport = 64;

// How often, and how many times, a node that could not be asked for its report descriptor
// is tried again: a node just plugged in may not answer at once.
constexpr int kReaderRetryMs = 100;
constexpr int kReaderRetries = 20;

// Only the vendor interface carries status reports; the others would wake the thread
// with every movement of the mouse. -1 for another interface; transient is set when the
// node could not be asked at all (it may answer a moment later).
int OpenVendorReader(const char* devnode, bool& transient) {
    transient = false;
    if (devnode == nullptr) {
        return -1;
    }
    const int fd = ::open(devnode, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        transient = true; // announced, so there in a moment (or its removal follows)
        return -1;
    }
    int size = 0;
    hidraw_report_descriptor descriptor{};
    const bool asked = ::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 &&
                       size <= HID_MAX_DESCRIPTOR_SIZE &&
                       (descriptor.size = static_cast<std::uint32_t>(size),
                        ::ioctl(fd, HIDIOCGRDESC, &descriptor) == 0);
    if (asked && DescribesVendorInterface({descriptor.value, descriptor.size})) {
        return fd;
    }
    transient = !asked;
    ::close(fd);
    return -1;
}

} // namespace

std::unique_ptr<UdevWatch> UdevWatch::Start(DeviceId id) {
    udev* const context = udev_new();
    if (context == nullptr) {
        return nullptr;
    }
    udev_monitor* const monitor = udev_monitor_new_from_netlink(context, "udev");
    if (monitor == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::unique_ptr<UdevWatch>(new UdevWatch(id, context, monitor));
}

// Receiving is enabled before the present nodes are listed, so no change falls between.
UdevWatch::UdevWatch(DeviceId id, udev* context, udev_monitor* monitor)
    : id_(id), udev_(context), monitor_(monitor) {
    udev_enumerate* const scan = udev_enumerate_new(udev_);
    if (scan == nullptr) {
        return;
    }
    udev_enumerate_add_match_subsystem(scan, "hidraw");
    udev_enumerate_scan_devices(scan);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(scan)) {
        udev_device* const device =
            udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
        if (device != nullptr && Matches(device)) {
            Add(device, nullptr);
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(scan);
}

UdevWatch::~UdevWatch() {
    for (const Node& node : nodes_) {
        if (node.readFd >= 0) {
            ::close(node.readFd);
        }
    }
    udev_monitor_unref(monitor_);
    udev_unref(udev_);
}

std::vector<int> UdevWatch::Fds() const {
    std::vector<int> fds{udev_monitor_get_fd(monitor_)};
    for (const Node& node : nodes_) {
        if (node.readFd >= 0) {
            fds.push_back(node.readFd);
        }
    }
    return fds;
}

bool UdevWatch::Matches(udev_device* device) const {
    udev_device* const parent =
        udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
    const char* const hidId =
        parent != nullptr ? udev_device_get_property_value(parent, "HID_ID") : nullptr;
    unsigned bus = 0;
    unsigned vendor = 0;
    unsigned product = 0;
    return hidId != nullptr && std::sscanf(hidId, "%x:%x:%x", &bus, &vendor, &product) == 3 &&
           vendor == id_.vendor && product == id_.product;
}

void UdevWatch::Add(udev_device* device, DeviceEventSink* sink) {
    const char* const path = udev_device_get_syspath(device);
    if (path == nullptr) {
        return;
    }
    const std::string syspath = path;
    if (std::any_of(nodes_.begin(), nodes_.end(),
                    [&](const Node& node) { return node.syspath == syspath; })) {
        return;
    }
    const char* const devnode = udev_device_get_devnode(device);
    nodes_.push_back({syspath, devnode != nullptr ? devnode : "", -1, kReaderRetries});
    OpenReader(nodes_.back());
    if (sink != nullptr && nodes_.size() == 1) {
        sink->Arrived(true);
    }
}

// A removed node can no longer be asked for its parent, so it is known by its path.
void UdevWatch::Remove(const std::string& syspath, DeviceEventSink& sink) {
    const auto node = std::find_if(nodes_.begin(), nodes_.end(),
                                   [&](const Node& each) { return each.syspath == syspath; });
    if (node == nodes_.end()) {
        return;
    }
    if (node->readFd >= 0) {
        ::close(node->readFd);
    }
    nodes_.erase(node);
    if (nodes_.empty()) {
        sink.Arrived(false);
    }
}

void UdevWatch::OpenReader(Node& node) {
    bool transient = false;
    node.readFd =
        OpenVendorReader(node.devnode.empty() ? nullptr : node.devnode.c_str(), transient);
    node.retriesLeft = node.readFd < 0 && transient ? node.retriesLeft - 1 : 0;
}

int UdevWatch::TimeoutMs() const {
    const bool retrying = std::any_of(nodes_.begin(), nodes_.end(),
                                      [](const Node& node) { return node.retriesLeft > 0; });
    return retrying ? kReaderRetryMs : -1;
}

void UdevWatch::Service(DeviceEventSink& sink) {
    while (udev_device* const device = udev_monitor_receive_device(monitor_)) {
        const char* const action = udev_device_get_action(device);
        if (action != nullptr && std::strcmp(action, "add") == 0 && Matches(device)) {
            Add(device, &sink);
        } else if (action != nullptr && std::strcmp(action, "remove") == 0 &&
                   udev_device_get_syspath(device) != nullptr) {
            Remove(udev_device_get_syspath(device), sink);
        }
        udev_device_unref(device);
    }
    for (Node& node : nodes_) {
        if (node.readFd < 0 && node.retriesLeft > 0) {
            OpenReader(node);
        }
        ReadStatus(node, sink);
    }
}

void UdevWatch::ReadStatus(Node& node, DeviceEventSink& sink) {
    std::uint8_t report[kMaxInputReport];
    while (node.readFd >= 0) {
        const ssize_t n = ::read(node.readFd, report, sizeof report);
        if (n > 0) {
            if (const auto word = ParseStatusReport({report, static_cast<std::size_t>(n)})) {
                sink.Status(*word);
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            return;
        } else {
            // The node is going away; udev's removal follows.
            ::close(node.readFd);
            node.readFd = -1;
        }
    }
}

} // namespace mirab::hid
