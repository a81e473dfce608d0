#include "DeviceFixture.h"

#include "model/AtomicFile.h"
#include "model/FactoryDefaults.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace mirab::test {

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
void RecordingView::ShowLightingMode(int mode) {
    shown.push_back("lighting mode " + std::to_string(mode));
}
void RecordingView::SelectProfileButton(int index) {
    shown.push_back("profile button " + std::to_string(index));
}
void RecordingView::RefreshPages() {
    shown.push_back("pages refreshed");
}

DeviceFixture::DeviceFixture(const std::filesystem::path& folder,
                             std::chrono::milliseconds arrivalDelay)
    : drivers(folder), link(settings, mainWindow, view, {folder, arrivalDelay}) {
    ApplyFactoryDefaults(*settings.Lock());
    mainWindow.SetHandler([this](const platform::Message& message) {
        if (!link.HandleMessage(message)) {
            OnOtherMessage(message);
        }
    });
}

DeviceFixture::~DeviceFixture() {
    mainWindow.SetHandler(nullptr);
}

void DeviceFixture::Start(std::int32_t cableOpen, std::int32_t receiverOpen) {
    drivers.Setup(2, log, cableOpen);
    drivers.Setup(1, log, receiverOpen);
    link.StartDeviceLink();
    Settle();
}

bool DeviceFixture::SavedFileIsCurrent() const {
    const auto saved = ReadFileBytes(dir.SettingsFile(), sizeof(SettingsBlock) + 1);
    const auto current = settings.Snapshot();
    const auto expected = BytesOf(*current);
    return saved && std::equal(saved->begin(), saved->end(), expected.begin(), expected.end());
}

void DeviceFixture::Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        // Idle first: whatever a finished job posted is queued by then.
        const bool idle = link.Settled();
        std::size_t handled = 0;
        while (const std::size_t n = mainWindow.DrainPending()) {
            handled += n;
        }
        if ((idle && handled == 0) || std::chrono::steady_clock::now() > deadline) {
            return;
        }
        if (!idle) {
            mainWindow.WaitForMessage(5);
        }
    }
}

std::vector<platform::Message> DeviceFixture::Drain() {
    Settle();
    return std::exchange(held_, {});
}

} // namespace mirab::test
