#include "DeviceLink.h"

#include "DeviceMessages.h"
#include "MouseReport.h"

#include "model/DataPaths.h"
#include "platform/DebugOutput.h"

#include <string>

namespace mirab::device {

namespace {

constexpr std::uint32_t kLinkArrived = 1;
constexpr std::uint32_t kLinkGone = 2;
constexpr std::uint32_t kFirstEventKind = 0x1000;
constexpr std::uint32_t kLastEventKind = 0x9000;
constexpr int kChargeStepIncrement = 10; // per step of the view's charging animation
constexpr int kChargeStepTop = 100;

bool InRange(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v >= low && v <= high;
}

} // namespace

DeviceLink::DeviceLink(SharedSettings& settings, platform::WindowHandle& mainWindow,
                       DeviceView& view, Options options)
    : settings_(settings), mainWindow_(mainWindow), view_(view), options_(std::move(options)) {
    if (options_.driverFolder.empty()) {
        options_.driverFolder = ExecutableFolder();
    }
}

DeviceLink::DeviceLink(SharedSettings& settings, platform::WindowHandle& mainWindow,
                       DeviceView& view)
    : DeviceLink(settings, mainWindow, view, Options{}) {}

DeviceLink::~DeviceLink() {
    StopDeviceLink();
}

void DeviceLink::StartDeviceLink() {
    if (started_) {
        return;
    }
    started_ = true;
    // Asleep until the cable is found open or the mouse says it is awake; the status
    // that opening posts may come before the outcome of the start.
    SetAsleep(true);
    linkThread_ = std::make_unique<LinkThread>();
    linkThread_->Post([this] { LoadAndOpen(); });
}

void DeviceLink::LoadAndOpen() {
    cable_.api.Load(options_.driverFolder / DriverFileName(2));
    receiver_.api.Load(options_.driverFolder / DriverFileName(1));
    const std::int32_t cable =
        OpenLink(cable_, kCableProductId, kCableStatusMessage, kCableArrivalMessage);
    const std::int32_t receiver =
        OpenLink(receiver_, kReceiverProductId, kReceiverStatusMessage, kReceiverArrivalMessage);
    const std::uintptr_t opened = (cable != 0 ? 1U : 0U) | (receiver != 0 ? 2U : 0U);
    mainWindow_.Post(kLinkStartedMessage, opened);
}

std::int32_t DeviceLink::OpenLink(Link& link, std::int32_t productId, std::uint32_t statusMessage,
                                  std::uint32_t arrivalMessage) {
    link.api.Set_VIDPID(kMirabVendorId, productId);
    link.api.Open_DevMonitor(mainWindow_.CHandle(), static_cast<std::int32_t>(statusMessage),
                             static_cast<std::int32_t>(arrivalMessage));
    link.opened = true;
    return link.api.Open_FeatureDevice();
}

// A link that came or went while the start was under way keeps what that change made.
void DeviceLink::OnStarted(std::uintptr_t opened) {
    startTaken_ = true;
    if (cable_.generation == 0) {
        cable_.state = (opened & 1U) != 0 ? kLinkUp : kLinkNever;
    }
    if (receiver_.generation == 0) {
        receiver_.state = (opened & 2U) != 0 ? kLinkUp : kLinkNever;
    }
    platform::DebugOutput("link: started: cable %s, receiver %s\n",
                          cable_.state == kLinkUp ? "up" : "down",
                          receiver_.state == kLinkUp ? "up" : "down");
    if (cable_.state == kLinkUp) {
        SetAsleep(false);
        ShowCableUp();
    }
    const bool up = cable_.state == kLinkUp || receiver_.state == kLinkUp;
    deviceShown_ = up ? 1 : 0;
    if (up) {
        PostToMain(kLinkChangedMessage, 0);
    }
    NotifyIfReady();
}

bool DeviceLink::Settled() const {
    return !started_ || (startTaken_ && linkThread_->Idle());
}

void DeviceLink::StopDeviceLink() {
    if (!started_) {
        return;
    }
    started_ = false;
    linkThread_.reset(); // what it was doing ends first; what was not due is dropped
    for (Link* link : {&receiver_, &cable_}) {
        link->api.Close_FeatureDevice();
        link->api.Close_DevMonitor();
    }
    receiver_.api.Unload();
    cable_.api.Unload();
}

std::uint32_t DeviceLink::StatusWord(const platform::Message& message) {
    return static_cast<std::uint32_t>(message.wParam << 16) |
           (static_cast<std::uint32_t>(message.lParam) & 0xFFFF);
}

std::uint32_t DeviceLink::ArrivalStatus(std::uintptr_t flag) {
    const std::uint32_t v = flag == 1 ? kLinkArrived : flag == 0 ? kLinkGone : 0;
    return MakeStatusWord(kLinkChangeKind, v);
}

bool DeviceLink::HandleMessage(const platform::Message& message) {
    switch (message.id) {
    case kReceiverStatusMessage:
        OnReceiverStatus(StatusWord(message));
        return true;
    case kReceiverArrivalMessage:
        OnReceiverArrival(message.wParam);
        return true;
    case kCableStatusMessage:
        OnCableStatus(StatusWord(message));
        return true;
    case kCableArrivalMessage:
        OnCableArrival(message.wParam);
        return true;
    case kLinkStartedMessage:
        OnStarted(message.wParam);
        return true;
    case kLinkOpenedMessage:
        OnOpened(message.wParam, message.lParam);
        return true;
    default:
        return false;
    }
}

void DeviceLink::OnReceiverStatus(std::uint32_t status) {
    OnStatus(receiver_, status);
}
void DeviceLink::OnReceiverArrival(std::uintptr_t flag) {
    OnStatus(receiver_, ArrivalStatus(flag));
}
void DeviceLink::OnCableStatus(std::uint32_t status) {
    OnStatus(cable_, status);
}
void DeviceLink::OnCableArrival(std::uintptr_t flag) {
    OnStatus(cable_, ArrivalStatus(flag));
}

void DeviceLink::OnStatus(Link& link, std::uint32_t status) {
    const std::uint32_t kind = status >> 16;
    const std::uint32_t v = status & 0xFFFF;
    if (kind == kLinkChangeKind) {
        OnLinkChange(link, v);
    } else if (InRange(kind, kFirstEventKind, kLastEventKind)) {
        platform::DebugOutput("link: %s reports 0x%04x, value %u\n", Name(link),
                              static_cast<unsigned>(kind), static_cast<unsigned>(v));
        OnDeviceEvent(kind, v);
    }
}

void DeviceLink::OnLinkChange(Link& link, std::uint32_t v) {
    if (v == kLinkArrived) {
        OnArrival(link);
    } else if (v == kLinkGone) {
        OnRemoval(link);
    }
}

// The device is opened once it has been there for the arrival delay; a removal or a
// later arrival in that time makes this one void.
void DeviceLink::OnArrival(Link& link) {
    if (link.state == kLinkUp) {
        return;
    }
    const std::uint32_t generation = ++link.generation;
    link.arrivalPending = true;
    const std::uintptr_t index = &link == &cable_ ? kCableIndex : kReceiverIndex;
    linkThread_->Post(
        [this, &link, generation, index] {
            if (link.generation != generation) {
                return;
            }
            link.api.Open_FeatureDevice(); // its result is not used
            link.opened = true;
            mainWindow_.Post(kLinkOpenedMessage, index, static_cast<std::intptr_t>(generation));
        },
        options_.arrivalDelay);
}

void DeviceLink::OnOpened(std::uintptr_t linkIndex, std::intptr_t generation) {
    Link& link = LinkAt(linkIndex);
    if (link.generation != static_cast<std::uint32_t>(generation) || !link.arrivalPending) {
        return; // a later change of the link decides
    }
    link.arrivalPending = false;
    TakeLinkUp(link);
}

void DeviceLink::TakeLinkUp(Link& link) {
    link.state = kLinkUp;
    platform::DebugOutput("link: %s up\n", Name(link));
    if (&link == &cable_) {
        SetAsleep(false);
        chargeStep_ = 0;
        ShowCableUp();
    }
    ShowLinkChange(link, true);
}

void DeviceLink::OnRemoval(Link& link) {
    if (link.state == kLinkRemoved) {
        if (link.arrivalPending) {
            // The arrival it follows is void; its device may have been opened already.
            ++link.generation;
            link.arrivalPending = false;
            CloseOnLinkThread(link, true);
            if (deviceShown_ == 1) {
                ShowLinkChange(link, false); // the mouse was kept shown for this arrival
            }
        }
        return;
    }
    ++link.generation;
    link.arrivalPending = false;
    link.state = kLinkRemoved;
    platform::DebugOutput("link: %s gone\n", Name(link));
    CloseOnLinkThread(link, false);
    if (&link == &cable_) {
        SetAsleep(true);
        ShowCableDown();
    }
    ShowLinkChange(link, false);
}

void DeviceLink::CloseOnLinkThread(Link& link, bool onlyIfOpened) {
    linkThread_->Post([&link, onlyIfOpened] {
        if (link.opened.exchange(false) || !onlyIfOpened) {
            link.api.Close_FeatureDevice();
        }
    });
}

void DeviceLink::ShowLinkChange(const Link& link, bool arrived) {
    NotifyIfReady();
    const Link& other = &link == &cable_ ? receiver_ : cable_;
    // While the other link is up, or about to be (its arrival is counted after the
    // delay), that link decides whether the mouse is there.
    if (other.state == kLinkUp || (!arrived && other.arrivalPending)) {
        return;
    }
    deviceShown_ = arrived ? 1 : 0;
    PostToMain(kLinkChangedMessage, 0);
}

void DeviceLink::NotifyIfReady() {
    const bool ready = Ready();
    if (ready && !wasReady_ && onReady_) {
        onReady_();
    }
    wasReady_ = ready;
}

void DeviceLink::ShowCableUp() {
    view_.SetPowerText("charging_text", true);
    view_.StartChargingTimer();
}

void DeviceLink::ShowCableDown() {
    view_.SetPowerText("", false);
    view_.StopChargingTimer();
}

void DeviceLink::SetAsleep(bool asleep) {
    if (mouseAsleep_ != (asleep ? 1 : 0)) {
        platform::DebugOutput("link: the mouse is %s\n", asleep ? "asleep" : "awake");
    }
    mouseAsleep_ = asleep ? 1 : 0;
    view_.ShowSleepLabel(asleep);
    NotifyIfReady();
}

void DeviceLink::OnChargingTimer() {
    view_.SetPowerProgress(chargeStep_);
    chargeStep_ += kChargeStepIncrement;
    if (chargeStep_ > kChargeStepTop) {
        chargeStep_ = 0;
    }
}

void DeviceLink::ShowBattery(std::uint32_t level) {
    if (!InRange(level, 1, 10)) {
        return;
    }
    const int percent = static_cast<int>(level) * 10;
    view_.ShowBatteryLevel(static_cast<int>(level));
    view_.SetPowerProgress(percent);
    view_.SetPowerText(std::to_string(percent) + "%", false);
}

void DeviceLink::OnDeviceEvent(std::uint32_t kind, std::uint32_t v) {
    switch (kind) {
    case kDpiLevelKind:
        OnDpiLevelEvent(v);
        return;
    case kPollingRateKind:
        OnPollingRateEvent(v);
        return;
    case kSleepBatteryKind:
        SetAsleep((v & 0xFF) == 0);
        ShowBattery(v >> 8);
        return;
    case kLightingModeKind:
        OnLightingModeEvent(v);
        return;
    case kProfileKind:
        OnProfileEvent(v);
        return;
    default:
        return; // 0x6000 and the other kinds show nothing
    }
}

// The mouse's own changes belong to the profile it is on, which differs from the current
// one while a profile report has not reached it.
int DeviceLink::MouseProfile(const SettingsBlock& block) const {
    const std::int32_t known = mouseProfile_;
    return known >= 0 ? known : block.CurrentIndex();
}

// Takes the report into the settings; the profile it is about, or -1 when it was out of
// range. Whoever follows what the mouse holds hears of it.
int DeviceLink::TakeReport(std::uint32_t kind, std::uint32_t v, bool& current) {
    int profile = -1;
    {
        const auto settings = settings_.Lock();
        profile = MouseProfile(*settings);
        if (!TakeMouseReport(*settings, profile, kind, v)) {
            return -1;
        }
        current = profile == settings->CurrentIndex();
    }
    if (onReport_) {
        onReport_(kind, v);
    }
    settings_.SaveSoon();
    return profile;
}

void DeviceLink::OnDpiLevelEvent(std::uint32_t v) {
    bool current = false;
    const int profile = TakeReport(kDpiLevelKind, v, current);
    if (profile < 0) {
        return;
    }
    const int level = static_cast<int>(v) - 1;
    const std::int32_t dpi = settings_.Lock()->profiles[profile].dpiValues[level];
    if (current) {
        view_.ShowCurrentDpiLevel(level);
    }
    PostToMain(kDpiNoticeMessage, dpi);
}

void DeviceLink::OnPollingRateEvent(std::uint32_t v) {
    bool current = false;
    TakeReport(kPollingRateKind, v, current);
}

void DeviceLink::OnLightingModeEvent(std::uint32_t v) {
    bool current = false;
    // The page shows the mode the profile now holds, so that what the user sees is what a
    // later lighting change sends.
    if (TakeReport(kLightingModeKind, v, current) >= 0 && current) {
        view_.ShowLightingMode(static_cast<int>(v));
    }
}

void DeviceLink::OnProfileEvent(std::uint32_t v) {
    bool current = false;
    if (TakeReport(kProfileKind, v, current) < 0) {
        return;
    }
    const int index = static_cast<int>(v) - 1;
    mouseProfile_ = index;
    view_.SelectProfileButton(index);
    view_.RefreshPages();
    PostToMain(kProfileNoticeMessage, index);
}

void DeviceLink::PostToMain(std::uint32_t id, std::intptr_t lParam) {
    mainWindow_.Post(id, 0, lParam);
}

std::int32_t DeviceLink::SetFeature(const std::uint8_t* report, std::int32_t length) {
    const Link& link = cable_.state == kLinkUp ? cable_ : receiver_;
    const std::int32_t sent = link.api.SetFeature(report, length);
    if (sent != 0 && length > 2 && report[0] == kProfileReportId) {
        mouseProfile_ = report[2] - 1; // the mouse is on the profile it took
    }
    return sent;
}

bool DeviceLink::Ready() const {
    const bool linkUp = cable_.state == kLinkUp || receiver_.state == kLinkUp;
    return linkUp && mouseAsleep_ != 1;
}

} // namespace mirab::device
