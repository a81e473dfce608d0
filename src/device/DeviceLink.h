#pragma once

#include "DeviceView.h"
#include "HidDriverApi.h"
#include "LinkThread.h"
#include "MouseProtocol.h"
#include "ReportChannel.h"
#include "SharedSettings.h"

#include "platform/Message.h"
#include "platform/WindowHandle.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace mirab::device {

// Link states: never up since start, up, removed. Only kLinkUp counts as up.
inline constexpr std::int32_t kLinkNever = 0;
inline constexpr std::int32_t kLinkUp = 1;
inline constexpr std::int32_t kLinkRemoved = 2;

// The two driver links (1: receiver, 2: cable), what the mouse reports over them, and
// the choice of link for each report. The drivers are loaded, opened and closed on a
// link thread of its own, which posts the outcome back (kLinkStartedMessage,
// kLinkOpenedMessage); everything else but SetFeature and Ready runs on the UI thread
// and never waits on a driver. SetFeature and Ready run on the apply worker.
class DeviceLink : public ReportChannel {
public:
    struct Options {
        std::filesystem::path driverFolder; // empty: the executable's folder
        // The device needs time after it appears; a timer on the link thread, so that
        // only the last of several arrivals and removals in that time is acted on.
        std::chrono::milliseconds arrivalDelay{1000};
    };

    DeviceLink(SharedSettings& settings, platform::WindowHandle& mainWindow, DeviceView& view,
               Options options);
    DeviceLink(SharedSettings& settings, platform::WindowHandle& mainWindow, DeviceView& view);
    ~DeviceLink() override;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Loads and opens link 2, then link 1, on the link thread; the outcome comes back as
    // kLinkStartedMessage. Call once, after the worker has started.
    void StartDeviceLink();
    // Closes link 1, then link 2, and unloads both. Call after the worker has stopped;
    // the destructor does it when nobody did.
    void StopDeviceLink();

    // Messages 1329..1332 and the link thread's; false for any other message.
    bool HandleMessage(const platform::Message& message);

    // Runs on the UI thread each time the mouse becomes ready for settings (a link up
    // and awake) after it was not.
    void SetReadyCallback(std::function<void()> onReady) { onReady_ = std::move(onReady); }
    // Runs on the UI thread for each change the mouse reported by itself and the settings
    // took (kind and value of its status word; see TakeMouseReport).
    void SetReportCallback(std::function<void(std::uint32_t kind, std::uint32_t v)> onReport) {
        onReport_ = std::move(onReport);
    }

    // The start has come back, and nothing waits on the link thread (tests).
    bool Settled() const;

    void OnReceiverStatus(std::uint32_t status);
    void OnReceiverArrival(std::uintptr_t flag);
    void OnCableStatus(std::uint32_t status);
    void OnCableArrival(std::uintptr_t flag);
    void OnDeviceEvent(std::uint32_t kind, std::uint32_t v);

    // One tick of timer 53.
    void OnChargingTimer();

    std::int32_t receiverLink() const { return receiver_.state.load(); }
    std::int32_t cableLink() const { return cable_.state.load(); }
    std::int32_t deviceShown() const { return deviceShown_; }
    std::int32_t mouseAsleep() const { return mouseAsleep_.load(); }
    std::int32_t chargeStep() const { return chargeStep_; }

    // Apply worker: the cable while it is up, else the receiver.
    std::int32_t SetFeature(const std::uint8_t* report, std::int32_t length) override;
    bool Ready() const override;

private:
    struct Link {
        HidDriverApi api;
        std::atomic<std::int32_t> state{kLinkNever};
        // Counts the link's arrivals and removals; the link thread acts on a change only
        // while it is the latest.
        std::atomic<std::uint32_t> generation{0};
        bool arrivalPending = false;
        std::atomic<bool> opened{false}; // the link thread's last call was an open
    };

    static std::uint32_t StatusWord(const platform::Message& message);
    static std::uint32_t ArrivalStatus(std::uintptr_t flag);

    const char* Name(const Link& link) const { return &link == &cable_ ? "cable" : "receiver"; }
    void OnStatus(Link& link, std::uint32_t status);
    void OnLinkChange(Link& link, std::uint32_t v);
    void OnArrival(Link& link);
    void OnRemoval(Link& link);
    void OnStarted(std::uintptr_t opened);
    void OnOpened(std::uintptr_t linkIndex, std::intptr_t generation);
    void TakeLinkUp(Link& link);
    void CloseOnLinkThread(Link& link, bool onlyIfOpened);
    void ShowLinkChange(const Link& link, bool arrived);
    void NotifyIfReady();
    // Link thread.
    void LoadAndOpen();
    std::int32_t OpenLink(Link& link, std::int32_t productId, std::uint32_t statusMessage,
                          std::uint32_t arrivalMessage);
    Link& LinkAt(std::uintptr_t index) { return index == kCableIndex ? cable_ : receiver_; }
    void ShowCableUp();
    void ShowCableDown();
    void SetAsleep(bool asleep);
    void ShowBattery(std::uint32_t level);
    int MouseProfile(const SettingsBlock& block) const;
    int TakeReport(std::uint32_t kind, std::uint32_t v, bool& current);
    void OnDpiLevelEvent(std::uint32_t v);
    void OnPollingRateEvent(std::uint32_t v);
    void OnLightingModeEvent(std::uint32_t v);
    void OnProfileEvent(std::uint32_t v);
    void PostToMain(std::uint32_t id, std::intptr_t lParam);

    static constexpr std::uintptr_t kReceiverIndex = 0;
    static constexpr std::uintptr_t kCableIndex = 1;

    SharedSettings& settings_;
    platform::WindowHandle& mainWindow_;
    DeviceView& view_;
    Options options_;
    Link receiver_;
    Link cable_;
    bool started_ = false;
    bool startTaken_ = false;
    bool wasReady_ = false;
    std::function<void()> onReady_;
    std::function<void(std::uint32_t, std::uint32_t)> onReport_;
    // The profile the mouse last said it is on or took a profile report for; -1 until
    // then (the current one). Set by the worker's reports too.
    std::atomic<std::int32_t> mouseProfile_{-1};
    std::int32_t deviceShown_ = 0;
    std::atomic<std::int32_t> mouseAsleep_{1};
    std::int32_t chargeStep_ = 0;
    std::unique_ptr<LinkThread> linkThread_; // last: it goes first, before the links
};

} // namespace mirab::device
