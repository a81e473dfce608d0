/*
 * Turns what the device link does into plain data that tests can compare. View calls become text
 * lines in shown, in call order, and window messages that the link leaves unhandled come back from
 * Drain(). A test calls Start() first, which prepares the fake drivers and then the link; it then
 * causes events and drains the window so that the link handles them.
 */
#include "DeviceFixture.h"

#include "model/AtomicFile.h"
#include "model/FactoryDefaults.h"

#include <algorithm>

namespace mirab::test {

void RecordingView::ShowSleepLabel(bool visible) {
    shown.push_back(visible ? "sleep label shown" : "sleep label hidden");
}
// The quotes make an empty text visible, and the prefix keeps a language text id such as
// 'charging_text' apart from literal text such as '70%'.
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

DeviceFixture::DeviceFixture(const std::filesystem::path& folder)
    : drivers(folder), link(settings, mainWindow, view, {folder, std::chrono::milliseconds(0)}) {
    ApplyFactoryDefaults(*settings.Lock());
}

// The fakes are set up first because the link opens them while starting and must get these
// results.
void DeviceFixture::Start(std::int32_t cableOpen, std::int32_t receiverOpen) {
    drivers.Setup(2, log, cableOpen);
    drivers.Setup(1, log, receiverOpen);
    link.StartDeviceLink();
}

bool DeviceFixture::SavedFileIsCurrent() const {
    // Asks for one byte more than a block, so that a file that is too long fails the comparison
    // instead of matching on its first bytes.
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
