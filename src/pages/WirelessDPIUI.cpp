#include "WirelessDPIUI.h"

#include "PageContent.h"

#include "device/ApplyRequest.h"
#include "device/DeviceMessages.h"
#include "dialogs/DpiColorWnd.h"
#include "dialogs/MsgWnd.h"
#include "model/DisplayText.h"
#include "ui/Colour.h"
#include "ui/DesktopMouseSettings.h"
#include "ui/DialogBuilder.h"
#include "ui/PaintManager.h"
#include "ui/WindowImplBase.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mirab::pages {

namespace {

// The level whose control sent the notification, or -1.
template <typename Control>
int LevelOf(const std::array<QPointer<Control>, kDpiLevelCount>& controls,
            const ui::CControlUI* sender) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [sender](const auto& c) { return c && c.data() == sender; });
    return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
}

template <typename Control> Control* Find(const ui::CContainerUI& page, const QString& name) {
    return dynamic_cast<Control*>(page.FindSubControl(name));
}

// What the page shows of a profile, copied so that no lock is held while controls raise
// notifications.
struct DpiView {
    std::int32_t level;
    std::int32_t values[kDpiLevelCount];
    std::uint32_t colours[kDpiLevelCount];
    std::int32_t pollingRateIndex;
};

DpiView ViewOf(const ProfileRecord& profile) {
    DpiView view{profile.currentDpiLevel, {}, {}, profile.pollingRateIndex};
    std::copy(std::begin(profile.dpiValues), std::end(profile.dpiValues), view.values);
    std::copy(std::begin(profile.dpiColours), std::end(profile.dpiColours), view.colours);
    return view;
}

} // namespace

CWirelessDPIUI::~CWirelessDPIUI() {
    if (ui::CPaintManagerUI* manager = GetManager()) {
        manager->KillTimer(this);
        manager->RemoveNotifier(this);
    }
}

void* CWirelessDPIUI::GetInterface(const QString& name) {
    return name == QStringLiteral("WirelessDPI") ? this : CContainerUI::GetInterface(name);
}

void CWirelessDPIUI::DoInit() {
    if (BuildPageContent(*this, *this, QStringLiteral("wirelessdpipage.xml"))) {
        FindControls();
    }
}

void CWirelessDPIUI::FindControls() {
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const int n = i + 1;
        levelButtons[i] = Find<ui::COptionUI>(*this, QStringLiteral("wireless_dpi_btn_%1").arg(n));
        valueLabels[i] = FindSubControl(QStringLiteral("wireless_dpi_value_%1").arg(n));
        levelSliders[i] =
            Find<ui::CSliderUI>(*this, QStringLiteral("wireless_dpi%1_slider").arg(n));
        colourSwatches[i] = FindSubControl(QStringLiteral("wireless_dpi_color%1").arg(n));
    }
    mouseSettingsButton = FindSubControl(QStringLiteral("mouse_attibute_btn"));
    pollingRateCombo = Find<ui::CComboUI>(*this, QStringLiteral("wireless_polling_rate_combo"));
}

void CWirelessDPIUI::SetLinks(const PageLinks& links) {
    settings = links.settings;
    ownerWindow = links.mainWindow;
}

void CWirelessDPIUI::RefreshDpiPage() {
    if (!settings) {
        return;
    }
    const DpiView view = ViewOf(settings->Lock()->Current());
    const bool levelKnown = view.level >= 0 && view.level < kDpiLevelCount;
    if (levelKnown && levelButtons[view.level]) {
        levelButtons[view.level]->Selected(true, true);
    } else if (!levelKnown) {
        ShowCurrentDpiLevel(-1);
    }
    ColourValueLabels(view.level);
    for (int i = 0; i < kDpiLevelCount; ++i) {
        ShowLevel(i, view.values[i], view.colours[i]);
    }
    ShowPollingRate(view.pollingRateIndex);
}

void CWirelessDPIUI::ShowCurrentDpiLevel(int level) {
    for (int i = 0; i < kDpiLevelCount; ++i) {
        if (levelButtons[i]) {
            levelButtons[i]->Selected(i == level, false);
        }
    }
    ColourValueLabels(level);
}

void CWirelessDPIUI::ColourValueLabels(int activeLevel) {
    for (int i = 0; i < kDpiLevelCount; ++i) {
        if (valueLabels[i]) {
            valueLabels[i]->SetTextColor(i == activeLevel ? kActiveValueColour : kValueColour);
        }
    }
}

void CWirelessDPIUI::ShowValue(int level, std::int32_t value) {
    if (valueLabels[level]) {
        valueLabels[level]->SetText(QString::fromStdU16String(DpiDisplayText(value)));
    }
}

void CWirelessDPIUI::ShowLevel(int level, std::int32_t value, std::uint32_t colour) {
    ShowValue(level, value);
    if (colourSwatches[level]) {
        colourSwatches[level]->SetBkColor(ui::ToDisplayColour(colour));
    }
    if (levelSliders[level]) {
        levelSliders[level]->SetValue(value);
    }
}

// The mouse may have stored a value of its own that is no entry of the list: then no
// entry is selected and nothing is sent.
void CWirelessDPIUI::ShowPollingRate(std::int32_t index) {
    if (!pollingRateCombo) {
        return;
    }
    if (index >= 0 && index < pollingRateCombo->GetCount()) {
        pollingRateCombo->SelectItem(index, false, true);
    } else {
        pollingRateCombo->SelectItem(-1, false, false);
    }
}

void CWirelessDPIUI::Notify(ui::TNotifyUI& msg) {
    // The pending request of the page's own timer goes out even when the user has
    // turned to another page meanwhile.
    if (msg.sType == QStringLiteral("timer")) {
        if (msg.pSender == this && msg.wParam == kSliderTimer) {
            OnSliderTimer();
        }
        return;
    }
    if (!IsVisible()) {
        return;
    }
    if (msg.sType == QStringLiteral("click")) {
        OnClick(msg);
    } else if (msg.sType == QStringLiteral("itemselect")) {
        OnPollingRate(msg);
    } else if (msg.sType == QStringLiteral("valuechanged")) {
        OnSliderValue(msg, true);
    } else if (msg.sType == QStringLiteral("movevaluechanged")) {
        OnSliderValue(msg, false);
    } else if (msg.sType == QStringLiteral("selectchanged")) {
        OnLevelSelected(msg);
    }
}

void CWirelessDPIUI::OnClick(const ui::TNotifyUI& msg) {
    if (!msg.pSender) {
        return;
    }
    if (mouseSettingsButton && msg.pSender == mouseSettingsButton.data()) {
        OpenMouseSettings();
        return;
    }
    const int level = LevelOf(colourSwatches, msg.pSender);
    if (level >= 0) {
        PickColour(level);
    }
}

void CWirelessDPIUI::OnSliderValue(const ui::TNotifyUI& msg, bool released) {
    const int level = LevelOf(levelSliders, msg.pSender);
    if (level < 0 || !settings) {
        return;
    }
    // A drag belongs to the profile it began in, even when the mouse switches profiles
    // while the slider is held: its values go there and are sent there.
    const std::int32_t value = levelSliders[level]->GetValue();
    bool current = false;
    {
        const auto block = settings->Lock();
        if (dragProfile < 0) {
            dragProfile = block->CurrentIndex();
        }
        block->profiles[dragProfile].dpiValues[level] = value;
        current = dragProfile == block->CurrentIndex();
    }
    if (current) {
        ShowValue(level, value);
    }
    if (released) {
        const std::intptr_t profile = dragProfile;
        dragProfile = -1;
        if (GetManager()) {
            RestartSliderTimer(profile);
        }
    }
}

// A release still waiting for another profile (the user switched profiles within the
// pause) goes now, for its own profile; the pause then starts for this one.
void CWirelessDPIUI::RestartSliderTimer(std::intptr_t profile) {
    if (pendingProfile >= 0 && pendingProfile != profile) {
        Post(device::kApplyDpi, pendingProfile);
    }
    pendingProfile = profile;
    GetManager()->KillTimer(this, kSliderTimer);
    GetManager()->SetTimer(this, kSliderTimer, kSliderDelayMs);
}

void CWirelessDPIUI::OnLevelSelected(const ui::TNotifyUI& msg) {
    const int level = LevelOf(levelButtons, msg.pSender);
    if (level < 0 || !settings) {
        return;
    }
    settings->Lock()->Current().currentDpiLevel = level;
    ColourValueLabels(level);
    Post(device::kApplyDpi, CurrentProfile());
}

void CWirelessDPIUI::OnPollingRate(const ui::TNotifyUI& msg) {
    if (!pollingRateCombo || msg.pSender != pollingRateCombo.data() || !settings) {
        return;
    }
    settings->Lock()->Current().pollingRateIndex = static_cast<std::int32_t>(msg.wParam);
    Post(device::kApplyPollingRate, CurrentProfile());
}

void CWirelessDPIUI::OnSliderTimer() {
    if (GetManager()) {
        GetManager()->KillTimer(this, kSliderTimer);
    }
    // The profile whose slider was released, whichever is current now.
    if (settings) {
        Post(device::kApplyDpi, pendingProfile >= 0 ? pendingProfile : CurrentProfile());
    }
    pendingProfile = -1;
}

void CWirelessDPIUI::OpenMouseSettings() {
    if (ui::OpenMouseSettings()) {
        return;
    }
    if (ui::WindowImplBase* owner = GetManager() ? GetManager()->GetWindow() : nullptr) {
        dialogs::ShowMessage(owner, QStringLiteral("warning_title_text"),
                             QStringLiteral("no_mouse_settings_text"));
    }
}

QPoint CWirelessDPIUI::PickerPosition(const QRect& window, const QRect& swatch, const QRect& work) {
    const int x = window.left() + swatch.left() - kPickerOffset;
    const int y = window.top() + swatch.top() + swatch.height();
    const int right = std::max(work.left(), work.left() + work.width() - kPickerSize.width());
    const int bottom = std::max(work.top(), work.top() + work.height() - kPickerSize.height());
    return {std::clamp(x, work.left(), right), std::clamp(y, work.top(), bottom)};
}

// The profile and the level are taken before the picker opens and used after it closes,
// whatever happened meanwhile.
void CWirelessDPIUI::PickColour(int level) {
    ui::WindowImplBase* owner = GetManager() ? GetManager()->GetWindow() : nullptr;
    if (!owner || !settings) {
        return;
    }
    std::intptr_t profile = 0;
    dialogs::CDpiColorWnd picker;
    {
        const auto block = settings->Lock();
        profile = block->CurrentIndex();
        picker.colour = ui::ToDisplayColour(block->profiles[profile].dpiColours[level]);
    }
    const QScreen* screen = owner->GetWidget() ? owner->GetWidget()->screen() : nullptr;
    const QRect work = screen ? screen->availableGeometry() : owner->GetWindowRect();
    picker.position = PickerPosition(owner->GetWindowRect(), colourSwatches[level]->GetPos(), work);
    picker.Create(owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow, 0, 0, 800, 800);
    const QPointer<CWirelessDPIUI> alive(this);
    if (picker.ShowModal() != 1 || !alive) {
        return;
    }
    std::uint32_t shown = 0;
    {
        const auto block = settings->Lock();
        block->profiles[profile].dpiColours[level] = ui::ToStoredColour(picker.colour);
        shown = block->Current().dpiColours[level];
    }
    if (colourSwatches[level]) {
        colourSwatches[level]->SetBkColor(ui::ToDisplayColour(shown));
    }
    Post(device::kApplyDpi, profile);
}

std::intptr_t CWirelessDPIUI::CurrentProfile() {
    return settings->Lock()->CurrentIndex();
}

void CWirelessDPIUI::Post(std::int32_t code, std::intptr_t profile) {
    if (ownerWindow) {
        ownerWindow->Post(device::kAppRequestMessage, static_cast<std::uintptr_t>(code), profile);
    }
}

} // namespace mirab::pages
