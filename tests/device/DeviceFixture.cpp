#include "DeviceFixture.h"

#include "model/AtomicFile.h"
#include "model/FactoryDefaults.h"

#include <algorithm>

namespace mirab::test {

void DriverLog::Record(void* context, int link, const char* call, const std::int32_t* args,
                       int argCount, const std::uint8_t* bytes, std::int32_t length) {
    auto* self = static_cast<DriverLog*>(context);
    DriverCall entry{link, call, std::vector<std::int32_t>(args, args + argCount), {}};
    if (bytes != nullptr) {
        entry.bytes.assign(bytes, bytes + length);
    }
    std::lock_guard guard(self->mutex_);
    self->calls_.push_back(std::move(entry));
}

std::vector<DriverCall> DriverLog::Calls() const {
    std::lock_guard guard(mutex_);
    return calls_;
}

std::vector<DriverCall> DriverLog::Sent() const {
    std::vector<DriverCall> sent;
    for (const DriverCall& call : Calls()) {
        if (call.call == "SetFeature") {
            sent.push_back(call);
        }
    }
    return sent;
}

void DriverLog::Clear() {
    std::lock_guard guard(mutex_);
    calls_.clear();
}

FakeDrivers::FakeDrivers(const std::filesystem::path& folder) {
    libraries_[0].Open(folder / "hiddriver_1.so");
    libraries_[1].Open(folder / "hiddriver_2.so");
}

void FakeDrivers::Setup(int link, DriverLog& log, std::int32_t openResult,
                        std::int32_t sendResult) {
    const auto setup =
        reinterpret_cast<FakeDriver_Setup_Fn>(libraries_[link - 1].Symbol("FakeDriver_Setup"));
    if (setup != nullptr) {
        setup(&DriverLog::Record, &log, openResult, sendResult);
    }
}

void FakeDrivers::PostStatus(int link, std::uint32_t status) {
    const auto post = reinterpret_cast<FakeDriver_PostStatus_Fn>(
        libraries_[link - 1].Symbol("FakeDriver_PostStatus"));
    ASSERT_NE(post, nullptr);
    post(status);
}

void FakeDrivers::PostArrival(int link, std::uintptr_t flag) {
    const auto post = reinterpret_cast<FakeDriver_PostArrival_Fn>(
        libraries_[link - 1].Symbol("FakeDriver_PostArrival"));
    ASSERT_NE(post, nullptr);
    post(flag);
}

void RecordingView::ShowSleepLabel(bool visible) {
    shown.push_back(visible ? "sleep label shown" : "sleep label hidden");
}
void RecordingView::SetPowerText(std::string_view text, bool languageText) {
    shown.push_back("power text " + std::string(languageText ? "id " : "plain ") + "'" +
                    std::string(text) + "'");
}
void RecordingView::SetPowerProgress(int value) {
    shown.push_back("progress " + std::to_string(value));
}
void RecordingView::StartChargingTimer() {
    shown.push_back("charging timer started");
}
void RecordingView::StopChargingTimer() {
    shown.push_back("charging timer stopped");
}
void RecordingView::ShowCurrentDpiLevel(int level) {
    shown.push_back("dpi level " + std::to_string(level));
}
void RecordingView::SelectProfileButton(int index) {
    shown.push_back("profile button " + std::to_string(index));
}
void RecordingView::RefreshPages() {
    shown.push_back("pages refreshed");
}

std::filesystem::path FakeDriverFolder() {
    return MIRAB_FAKE_DRIVER_DIR;
}
std::filesystem::path PartialFakeDriverFolder() {
    return MIRAB_PARTIAL_FAKE_DRIVER_DIR;
}

DeviceFixture::DeviceFixture(const std::filesystem::path& folder)
    : drivers(folder), link(settings, mainWindow, view, {folder, std::chrono::milliseconds(0)}) {
    ApplyFactoryDefaults(*settings.Lock());
}

void DeviceFixture::Start(std::int32_t cableOpen, std::int32_t receiverOpen) {
    drivers.Setup(2, log, cableOpen);
    drivers.Setup(1, log, receiverOpen);
    link.StartDeviceLink();
}

bool DeviceFixture::SavedFileIsCurrent() const {
    const auto saved = ReadFileBytes(dir.SettingsFile(), sizeof(SettingsBlock) + 1);
    const auto current = settings.Snapshot();
    const auto expected = BytesOf(*current);
    return saved && std::equal(saved->begin(), saved->end(), expected.begin(), expected.end());
}

std::vector<platform::Message> DeviceFixture::Drain() {
    std::vector<platform::Message> others;
    mainWindow.SetHandler([&](const platform::Message& message) {
        if (!link.HandleMessage(message)) {
            others.push_back(message);
        }
    });
    // What the link posts while handling a message waits for the next round.
    while (mainWindow.DrainPending() > 0) {
    }
    return others;
}

} // namespace mirab::test
