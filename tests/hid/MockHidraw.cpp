#include "MockHidraw.h"

#include <umockdev.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirab::test {

namespace {

constexpr int kHidrawMajor = 243;

void AppendFeatureReport(std::vector<std::uint8_t>& d, std::uint8_t id) {
    d.insert(d.end(), {0x85, id, 0x09, id, 0x95, 0x80, 0xB1, 0x02});
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

} // namespace

std::vector<std::uint8_t> ReportDescriptor(bool vendorPage) {
    if (!vendorPage) { // buttons and X/Y, as any mouse
        return {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19,
                0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02,
                0x95, 0x01, 0x75, 0x05, 0x81, 0x01, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15,
                0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06, 0xC0, 0xC0};
    }
    std::vector<std::uint8_t> d{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF,
                                0x00, 0x75, 0x08,
                                // status input report 7: the 32-bit word
                                0x85, 0x07, 0x09, 0x07, 0x95, 0x04, 0x81, 0x02};
    for (const std::uint8_t id : {4, 5, 6, 8, 9, 12}) {
        AppendFeatureReport(d, id);
    }
    d.push_back(0xC0);
    return d;
}

// What every node's handler shares: failures on request and the one held report.
struct MockHidraw::Shared {
    std::mutex mutex;
    int failNext = 0;
    bool holdNext = false;
    UMockdevIoctlClient* held = nullptr;
};

struct MockHidraw::Node {
    Shared* shared = nullptr;
    std::vector<std::uint8_t> descriptor;
    mutable std::mutex mutex;
    std::vector<std::vector<std::uint8_t>> reports;
    UMockdevIoctlBase* handler = nullptr;
    std::string devnode;           // /dev/hidrawN
    std::string usb;               // the USB device's sysfs path
    int inputFd = -1;              // the write end of the node's input
    std::atomic<bool> gone{false}; // removed: what is still open fails as on a real node
};

namespace {

using Node = MockHidraw::Node;

template <typename T> T* Resolve(UMockdevIoctlClient* client, std::size_t length) {
    GError* error = nullptr;
    UMockdevIoctlData* data =
        umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, length, &error);
    if (data == nullptr) {
        g_clear_error(&error);
        return nullptr;
    }
    return reinterpret_cast<T*>(data->data);
}

void Complete(UMockdevIoctlClient* client, long result, int error) {
    umockdev_ioctl_client_complete(client, result, error);
}

bool SetFeature(Node& node, UMockdevIoctlClient* client, std::size_t length) {
    const auto* bytes = Resolve<std::uint8_t>(client, length);
    if (bytes == nullptr) {
        Complete(client, -1, EFAULT);
        return true;
    }
    {
        std::lock_guard lock(node.shared->mutex);
        if (node.shared->failNext > 0) {
            --node.shared->failNext;
            Complete(client, -1, EIO);
            return true;
        }
        if (node.shared->holdNext) {
            node.shared->holdNext = false;
            g_object_ref(client);
            node.shared->held = client;
            return true;
        }
    }
    std::lock_guard lock(node.mutex);
    node.reports.emplace_back(bytes, bytes + length);
    Complete(client, static_cast<long>(length), 0);
    return true;
}

gboolean OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data) {
    Node& node = *static_cast<Node*>(data);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    if (node.gone) {
        Complete(client, -1, ENODEV);
        return TRUE;
    }
    if (request == HIDIOCGRDESCSIZE) {
        if (int* size = Resolve<int>(client, sizeof(int))) {
            *size = static_cast<int>(node.descriptor.size());
        }
        Complete(client, 0, 0);
        return TRUE;
    }
    if (request == HIDIOCGRDESC) {
        auto* descriptor =
            Resolve<hidraw_report_descriptor>(client, sizeof(hidraw_report_descriptor));
        if (descriptor != nullptr) {
            descriptor->size = static_cast<std::uint32_t>(node.descriptor.size());
            std::memcpy(descriptor->value, node.descriptor.data(), node.descriptor.size());
        }
        Complete(client, 0, 0);
        return TRUE;
    }
    if (_IOC_TYPE(request) == 'H' && _IOC_NR(request) == 0x06) { // HIDIOCSFEATURE(len)
        return SetFeature(node, client, _IOC_SIZE(request));
    }
    if (_IOC_TYPE(request) == 'H' && _IOC_NR(request) == 0x07) {    // HIDIOCGFEATURE(len)
        Complete(client, static_cast<long>(_IOC_SIZE(request)), 0); // the buffer as it came
        return TRUE;
    }
    Complete(client, -1, ENOTTY);
    return TRUE;
}

struct Attach {
    UMockdevTestbed* bed;
    Node* node;
};

void AttachHandler(void* data) {
    auto* attach = static_cast<Attach*>(data);
    attach->node->handler = umockdev_ioctl_base_new();
    g_signal_connect(attach->node->handler, "handle-ioctl", G_CALLBACK(OnIoctl), attach->node);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(attach->bed, attach->node->devnode.c_str(),
                                       attach->node->handler, &error)) {
        std::fprintf(stderr, "mock hidraw: %s\n", error ? error->message : "attach failed");
        g_clear_error(&error);
    }
}

struct Invocation {
    void (*work)(void*);
    void* data;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

gboolean RunInvocation(gpointer data) {
    auto* call = static_cast<Invocation*>(data);
    call->work(call->data);
    std::lock_guard lock(call->mutex);
    call->finished = true;
    call->done.notify_all();
    return G_SOURCE_REMOVE;
}

} // namespace

MockHidraw::MockHidraw()
    : bed_(umockdev_testbed_new()), context_(g_main_context_new()),
      loop_(g_main_loop_new(context_, FALSE)), shared_(std::make_unique<Shared>()) {
    // The handlers run here; an ioctl client completes in the context that was the
    // thread's default when it connected, so this thread makes it its default.
    thread_ = std::thread([this] {
        g_main_context_push_thread_default(context_);
        g_main_loop_run(loop_);
        g_main_context_pop_thread_default(context_);
    });
}

MockHidraw::~MockHidraw() {
    Release(ENODEV);
    for (auto& [path, node] : nodes_) {
        if (node->inputFd >= 0) {
            ::close(node->inputFd);
        }
    }
    g_main_loop_quit(loop_);
    thread_.join();
    for (auto& [path, node] : nodes_) {
        g_clear_object(&node->handler);
    }
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
    g_object_unref(bed_);
}

void MockHidraw::RunInLoop(void (*work)(void*), void* data) {
    Invocation call{work, data, {}, {}, false};
    g_main_context_invoke(context_, RunInvocation, &call);
    std::unique_lock lock(call.mutex);
    call.done.wait(lock, [&] { return call.finished; });
}

std::string MockHidraw::Add(const Device& device, bool announce) {
    const int n = next_++;
    const std::string vid = Hex(device.vendor, 4);
    const std::string pid = Hex(device.product, 4);
    const std::string usbName = "usb1/1-" + std::to_string(n + 1);
    gchar* usb = umockdev_testbed_add_device(
        bed_, "usb", usbName.c_str(), nullptr, "idVendor", vid.c_str(), "idProduct", pid.c_str(),
        "manufacturer", "MIRAB", "product", "Wireless Mouse", "bcdDevice", "0100", "serial", "0001",
        nullptr, "DEVTYPE", "usb_device", "BUSNUM", "001", "DEVNUM", Hex(n + 2, 3).c_str(),
        nullptr);
    const std::string interfaceName =
        "1-" + std::to_string(n + 1) + ":1." + std::to_string(device.interface);
    gchar* interface = umockdev_testbed_add_device(
        bed_, "usb", interfaceName.c_str(), usb, "bInterfaceNumber",
        Hex(static_cast<unsigned>(device.interface), 2).c_str(), "bInterfaceClass", "03", nullptr,
        "DEVTYPE", "usb_interface", nullptr);
    const std::string hidName = "0003:" + vid + ":" + pid + "." + Hex(n + 1, 4);
    const std::string hidId = "0003:0000" + vid + ":0000" + pid;
    gchar* hid = umockdev_testbed_add_device(bed_, "hid", hidName.c_str(), interface, nullptr,
                                             "HID_ID", hidId.c_str(), "HID_NAME",
                                             "MIRAB Wireless Mouse", "HID_UNIQ", "", nullptr);
    auto node = std::make_unique<Node>();
    node->shared = shared_.get();
    node->descriptor = ReportDescriptor(device.vendorPage);
    umockdev_testbed_set_attribute_binary(bed_, hid, "report_descriptor", node->descriptor.data(),
                                          static_cast<gint>(node->descriptor.size()));
    const std::string rawName = "hidraw" + std::to_string(n);
    node->devnode = "/dev/" + rawName;
    const std::string dev = std::to_string(kHidrawMajor) + ":" + std::to_string(n);
    gchar* raw =
        umockdev_testbed_add_device(bed_, "hidraw", rawName.c_str(), hid, "dev", dev.c_str(),
                                    nullptr, "DEVNAME", node->devnode.c_str(), nullptr);
    // hidapi finds the HID device through the node's "device" link; the node itself is a
    // FIFO, so input reports wake a poll as the kernel's would.
    umockdev_testbed_set_attribute_link(bed_, raw, "device", "..");
    const std::string fifo = Root() + node->devnode;
    ::mkfifo(fifo.c_str(), 0666);
    node->inputFd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    node->usb = usb;
    Attach attach{bed_, node.get()};
    RunInLoop(AttachHandler, &attach);
    const std::string path = raw;
    if (announce) {
        for (const gchar* each : {usb, interface, hid, raw}) {
            umockdev_testbed_uevent(bed_, each, "add");
        }
    }
    g_free(usb);
    g_free(interface);
    g_free(hid);
    g_free(raw);
    nodes_[path] = std::move(node);
    return path;
}

void MockHidraw::Remove(const std::string& path) {
    const auto found = nodes_.find(path);
    if (found == nodes_.end()) {
        return;
    }
    found->second->gone = true;
    umockdev_testbed_uevent(bed_, path.c_str(), "remove");
    CloseInput(path);
    umockdev_testbed_remove_device(bed_, found->second->usb.c_str());
}

std::vector<std::vector<std::uint8_t>> MockHidraw::Reports(const std::string& path) const {
    const auto found = nodes_.find(path);
    if (found == nodes_.end()) {
        return {};
    }
    std::lock_guard lock(found->second->mutex);
    return found->second->reports;
}

void MockHidraw::FailNext(int count) {
    std::lock_guard lock(shared_->mutex);
    shared_->failNext = count;
}

void MockHidraw::HoldNext() {
    std::lock_guard lock(shared_->mutex);
    shared_->holdNext = true;
}

bool MockHidraw::Held() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->held != nullptr;
}

void MockHidraw::Release(int error) {
    UMockdevIoctlClient* held = nullptr;
    {
        std::lock_guard lock(shared_->mutex);
        std::swap(held, shared_->held);
    }
    if (held != nullptr) {
        Complete(held, error == 0 ? 0 : -1, error);
        g_object_unref(held);
    }
}

bool MockHidraw::SendInput(const std::string& path, const std::vector<std::uint8_t>& report) {
    const auto found = nodes_.find(path);
    if (found == nodes_.end() || found->second->inputFd < 0) {
        return false;
    }
    return ::write(found->second->inputFd, report.data(), report.size()) ==
           static_cast<ssize_t>(report.size());
}

void MockHidraw::CloseInput(const std::string& path) {
    const auto found = nodes_.find(path);
    if (found != nodes_.end() && found->second->inputFd >= 0) {
        ::close(found->second->inputFd);
        found->second->inputFd = -1;
    }
}

std::string MockHidraw::Root() const {
    gchar* root = umockdev_testbed_get_root_dir(bed_);
    std::string text = root;
    g_free(root);
    return text;
}

} // namespace mirab::test
