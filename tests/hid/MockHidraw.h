#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

namespace mirab::test {

// A umockdev test bed with emulated USB HID devices, as the kernel shows them: a USB device,
// an interface, the HID device (HID_ID, report descriptor) and its hidraw node. The node
// answers the hidraw ioctls like the mouse: it records every feature report, can fail the
// next ones, and delivers input reports. The code under test must run under
// umockdev-wrapper (in this process or a child, which inherit $UMOCKDEV_DIR).
class MockHidraw {
public:
    struct Device {
        std::uint16_t vendor = 0x1D57;
        std::uint16_t product = 0xFA60;
        int interface = 1;
        bool vendorPage = true; // the configuration interface, else a plain mouse
    };

    MockHidraw();
    ~MockHidraw();
    MockHidraw(const MockHidraw&) = delete;
    MockHidraw& operator=(const MockHidraw&) = delete;

    // Adds the device, announcing it with an "add" uevent when asked; returns its node's
    // sysfs path.
    std::string Add(const Device& device, bool announce = true);
    // A "remove" uevent, then the device goes from the test bed.
    void Remove(const std::string& node);

    // The feature reports that reached the node, oldest first.
    std::vector<std::vector<std::uint8_t>> Reports(const std::string& node) const;
    // The next count feature reports to any node fail with EIO.
    void FailNext(int count);
    // The next feature report is held (SetFeature blocks) until Release.
    void HoldNext();
    bool Held() const;
    void Release(int error);

    // Delivers one input report on the node, as the device would.
    bool SendInput(const std::string& node, const std::vector<std::uint8_t>& report);
    // Closes the node's input side, as a device that vanishes mid-read.
    void CloseInput(const std::string& node);

    std::string Root() const;

    struct Node;
    struct Shared;

private:
    void RunInLoop(void (*work)(void*), void* data);

    UMockdevTestbed* bed_;
    GMainContext* context_;
    GMainLoop* loop_;
    std::thread thread_;
    std::unique_ptr<Shared> shared_;
    std::map<std::string, std::unique_ptr<Node>> nodes_;
    int next_ = 0;
};

// The report descriptor of the mouse's configuration interface (vendor page 0xFF00, feature
// reports 4, 5, 6, 8, 9, 12 and the status input report 7) or of a plain mouse.
std::vector<std::uint8_t> ReportDescriptor(bool vendorPage);

} // namespace mirab::test
