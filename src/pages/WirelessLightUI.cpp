#include "WirelessLightUI.h"

#include "PageContent.h"

#include "device/ApplyRequest.h"
#include "device/DeviceMessages.h"
#include "ui/Colour.h"
#include "ui/DialogBuilder.h"
#include "ui/PaintManager.h"

#include <algorithm>
#include <limits>

namespace mirab::pages {

namespace {

constexpr std::uint32_t Stored(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | g << 8 | b << 16;
}

// Which groups a mode shows: brightness, breathing speed, colour.
struct ModeGroups {
    bool brightness = false;
    bool breathing = false;
    bool colour = false;
};

ModeGroups GroupsOf(int mode) {
    switch (mode) {
    case 1:
        return {true, false, true};
    case 2:
        return {false, true, true};
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
        return {false, true, false};
    case 5:
        return {true, false, false};
    default:
        return {}; // mode 0 and anything out of range
    }
}

bool IsMode(int mode) {
    return mode >= 0 && mode < CWirelessLightUI::kModeCount;
}

// The text as a decimal integer, as C's conversion reads it: leading blanks, a sign and
// the digits that follow; anything else ends the number, no digits at all give 0. Values
// too large for an int stay at its limits instead of wrapping.
std::int64_t ParseDecimal(const QString& text) {
    const QString trimmed = text.trimmed();
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    const bool sign = negative || trimmed.startsWith(QLatin1Char('+'));
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (qsizetype at = sign ? 1 : 0; at < trimmed.size() && trimmed[at].isDigit(); ++at) {
        value = std::min(kLimit, value * 10 + trimmed[at].digitValue());
    }
    return negative ? -value : value;
}

// The position of sender among links, or -1.
template <typename Control, std::size_t N>
int IndexOf(const std::array<QPointer<Control>, N>& links, const ui::CControlUI* sender) {
    for (std::size_t i = 0; i < N; ++i) {
        if (links[i] && links[i].data() == sender) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::uint32_t ComponentOf(std::uint32_t stored, int component) {
    return (stored >> (8 * component)) & 0xFF;
}

std::uint32_t WithComponent(std::uint32_t stored, int component, std::uint32_t value) {
    const std::uint32_t mask = 0xFFu << (8 * component);
    return ((stored & ~mask) | (value << (8 * component))) & 0x00FFFFFF;
}

} // namespace

const std::array<std::uint32_t, CWirelessLightUI::kSwatchCount> CWirelessLightUI::SwatchColours{
    Stored(0, 255, 255), Stored(108, 255, 0),  Stored(127, 0, 255),  Stored(0, 127, 255),
    Stored(0, 0, 255),   Stored(127, 255, 0),  Stored(255, 84, 0),   Stored(255, 127, 0),
    Stored(255, 180, 0), Stored(255, 255, 0),  Stored(255, 0, 0),    Stored(255, 0, 255),
    Stored(30, 180, 10), Stored(72, 177, 255), Stored(255, 72, 176), Stored(255, 255, 255),
};

CWirelessLightUI::CWirelessLightUI() = default;

CWirelessLightUI::~CWirelessLightUI() {
    if (ui::CPaintManagerUI* manager = GetManager()) {
        manager->RemoveNotifier(this);
    }
}

void* CWirelessLightUI::GetInterface(const QString& name) {
    return name == QStringLiteral("WirelessLight") ? this : CContainerUI::GetInterface(name);
}

void CWirelessLightUI::DoInit() {
    if (BuildPageContent(*this, *this, QStringLiteral("wirelesslightpage.xml"))) {
        FindControls();
    }
}

void CWirelessLightUI::FindControls() {
    const auto find = [this](const QString& name) { return FindSubControl(name); };
    modeCombo_ = dynamic_cast<ui::CComboUI*>(find(QStringLiteral("wireless_light_mode_combo")));
    brightnessSlider_ =
        dynamic_cast<ui::CSliderUI*>(find(QStringLiteral("wireless_brightness_slider")));
    breathingSlider_ =
        dynamic_cast<ui::CSliderUI*>(find(QStringLiteral("wireless_breathing_slider")));
    preview_ = find(QStringLiteral("wireless_preview_control"));
    const char* editNames[] = {"wireless_r_edit", "wireless_g_edit", "wireless_b_edit"};
    for (std::size_t i = 0; i < componentEdits_.size(); ++i) {
        componentEdits_[i] = dynamic_cast<ui::CEditUI*>(find(QString::fromLatin1(editNames[i])));
    }
    for (std::size_t k = 0; k < colourButtons_.size(); ++k) {
        colourButtons_[k] = find(QStringLiteral("wireless_color_btn%1").arg(k + 1));
        // The buttons show their own colour; the skin need not repeat the table.
        if (colourButtons_[k]) {
            colourButtons_[k]->SetBkColor(ui::ToDisplayColour(SwatchColours[k]));
        }
    }
    palette_ =
        dynamic_cast<ui::CColorPaletteUI*>(find(QStringLiteral("wireless_light_color_pallet")));
    for (std::size_t d = 0; d < directionButtons_.size(); ++d) {
        directionButtons_[d] = find(QStringLiteral("wireless_direction_%1").arg(d + 1));
    }
    brightnessGroup_ = find(QStringLiteral("wireless_brightness_ver"));
    breathingGroup_ = find(QStringLiteral("wireless_breath_ver"));
    colourGroup_ = find(QStringLiteral("wireless_color_hor"));
    speedCaption_ = find(QStringLiteral("light_breathing_caption"));
}

void CWirelessLightUI::SetLinks(const PageLinks& links) {
    settings_ = links.settings;
    mainWindow_ = links.mainWindow;
}

void CWirelessLightUI::Notify(ui::TNotifyUI& msg) {
    // The page's own apply timer posts even when the user has moved to another page
    // meanwhile: the change is made and must reach the mouse.
    if (msg.sType == QStringLiteral("timer") && msg.pSender == this &&
        msg.wParam == static_cast<std::uintptr_t>(kApplyTimer)) {
        OnApplyTimer();
        return;
    }
    if (!IsVisible() || !msg.pSender) {
        return;
    }
    const ui::CControlUI* sender = msg.pSender;
    if (msg.sType == QStringLiteral("click")) {
        OnClick(sender);
    } else if (msg.sType == QStringLiteral("itemselect") && sender == modeCombo_) {
        OnModeSelected(msg.wParam);
    } else if (msg.sType == QStringLiteral("valuechanged")) {
        OnSliderReleased(sender);
    } else if (msg.sType == QStringLiteral("textchanged")) {
        if (const int component = IndexOf(componentEdits_, sender); component >= 0) {
            OnComponentEdited(component);
        }
    } else if (msg.sType == QStringLiteral("colorchanged") && sender == palette_) {
        ShowColour(ui::ToStoredColour(palette_->GetSelectColor()));
    } else if (msg.sType == QStringLiteral("colorchangedbuttonup") && sender == palette_) {
        OnPaletteReleased();
    }
}

void CWirelessLightUI::OnClick(const ui::CControlUI* sender) {
    if (const int button = IndexOf(colourButtons_, sender); button >= 0) {
        OnColourButton(button);
        return;
    }
    if (const int direction = IndexOf(directionButtons_, sender); direction >= 0) {
        OnDirection(direction);
    }
    // The synchronise button's clicks, like any other, have no effect here.
}

void CWirelessLightUI::OnModeSelected(std::uintptr_t item) {
    if (item >= static_cast<std::uintptr_t>(kModeCount)) {
        return; // a skin with more items than modes: nothing the mouse knows
    }
    const int n = static_cast<int>(item);
    if (settings_) {
        settings_->Lock()->Current().lightMode = n;
    }
    ShowMode(n);
    // Every change of mode by the user is sent, also the one away from the first mode.
    PostApply(CurrentProfile());
}

void CWirelessLightUI::OnSliderReleased(const ui::CControlUI* sender) {
    const bool brightness = brightnessSlider_ && sender == brightnessSlider_;
    const bool breathing = breathingSlider_ && sender == breathingSlider_;
    if (!brightness && !breathing) {
        return;
    }
    if (settings_) {
        ProfileRecord& profile = settings_->Lock()->Current();
        if (brightness) {
            profile.lightBrightness = brightnessSlider_->GetValue();
        } else {
            profile.breathingSpeed = breathingSlider_->GetValue();
        }
    }
    RestartApplyTimer();
}

void CWirelessLightUI::OnComponentEdited(int component) {
    ui::CEditUI* edit = componentEdits_[static_cast<std::size_t>(component)];
    const std::int64_t typed = ParseDecimal(edit->GetText());
    const std::int64_t value = std::clamp<std::int64_t>(typed, 0, 255);
    if (value != typed) {
        edit->SetText(QString::number(value));
    }
    if (!settings_) {
        return;
    }
    {
        ProfileRecord& profile = settings_->Lock()->Current();
        profile.lightColour =
            WithComponent(profile.lightColour, component, static_cast<std::uint32_t>(value));
    }
    ColourChanged();
}

void CWirelessLightUI::OnPaletteReleased() {
    const std::uint32_t colour = ui::ToStoredColour(palette_->GetSelectColor());
    ShowColour(colour);
    if (settings_) {
        ProfileRecord& profile = settings_->Lock()->Current();
        profile.lightColour = colour;
        profile.lightColourIsDefault = 0;
    }
    PostApply(CurrentProfile());
}

void CWirelessLightUI::OnColourButton(int index) {
    if (!settings_) {
        return;
    }
    const std::uint32_t colour = SwatchColours[static_cast<std::size_t>(index)];
    settings_->Lock()->Current().lightColour = colour;
    ColourChanged();
    ShowColour(colour);
}

void CWirelessLightUI::OnDirection(int direction) {
    if (settings_) {
        settings_->Lock()->Current().lightDirection = direction;
    }
    PostApply(CurrentProfile());
}

void CWirelessLightUI::RefreshLighting() {
    if (!settings_) {
        return;
    }
    const ProfileRecord profile = settings_->Lock()->Current();
    if (palette_) {
        palette_->SetSelectColor(ui::ToDisplayColour(profile.lightColour));
    }
    ShowColour(profile.lightColour);
    ShowLightingMode(profile.lightMode);
    if (brightnessSlider_) {
        brightnessSlider_->SetValue(profile.lightBrightness);
    }
    if (breathingSlider_) {
        breathingSlider_->SetValue(profile.breathingSpeed);
    }
    ShowDirection(profile.lightDirection);
}

void CWirelessLightUI::ShowLightingMode(int mode) {
    if (modeCombo_) {
        // Silently: showing a mode is no choice of the user's. A mode the list does not
        // have selects nothing.
        modeCombo_->SelectItem(IsMode(mode) ? mode : -1, false, false);
    }
    ShowMode(mode);
}

void CWirelessLightUI::ShowMode(int mode) {
    if (modeCombo_) {
        modeCombo_->SetToolTip(IsMode(mode) ? QStringLiteral("wireless_lightmode%1").arg(mode + 1)
                                            : QString());
    }
    ShowModeControls(mode);
}

void CWirelessLightUI::ShowModeControls(int mode) {
    const ModeGroups shown = GroupsOf(mode);
    const std::pair<ui::CControlUI*, bool> groups[] = {{brightnessGroup_, shown.brightness},
                                                       {breathingGroup_, shown.breathing},
                                                       {colourGroup_, shown.colour}};
    for (const auto& [group, visible] : groups) {
        if (group) {
            group->SetVisible(false);
        }
    }
    for (const auto& [group, visible] : groups) {
        if (group && visible) {
            group->SetVisible(true);
        }
    }
    // One slider serves breathing and the moving effects; only breathing breathes.
    if (speedCaption_) {
        speedCaption_->SetText(mode == kBreathingMode ? QStringLiteral("light_breathing_text")
                                                      : QStringLiteral("light_speed_text"));
    }
}

void CWirelessLightUI::ShowDirection(std::int32_t direction) {
    for (std::size_t d = 0; d < directionButtons_.size(); ++d) {
        if (auto* option = dynamic_cast<ui::COptionUI*>(directionButtons_[d].data())) {
            option->Selected(static_cast<std::int32_t>(d) == direction, false);
        }
    }
}

void CWirelessLightUI::ShowColour(std::uint32_t stored) {
    for (std::size_t i = 0; i < componentEdits_.size(); ++i) {
        if (componentEdits_[i]) {
            componentEdits_[i]->SetText(QString::number(ComponentOf(stored, static_cast<int>(i))));
        }
    }
    if (preview_) {
        preview_->SetBkColor(ui::ToDisplayColour(stored));
    }
}

void CWirelessLightUI::ColourChanged() {
    std::uint32_t colour = 0;
    {
        ProfileRecord& profile = settings_->Lock()->Current();
        profile.lightColourIsDefault = 0;
        colour = profile.lightColour;
    }
    if (palette_) {
        palette_->SetSelectColor(ui::ToDisplayColour(colour));
    }
    if (preview_) {
        preview_->SetBkColor(ui::ToDisplayColour(colour));
    }
    RestartApplyTimer();
}

void CWirelessLightUI::RestartApplyTimer() {
    ui::CPaintManagerUI* manager = GetManager();
    if (!manager || !settings_) {
        return;
    }
    // A change still waiting for another profile (the user switched profiles within the
    // pause) goes now, for its own profile; the pause then starts for this one.
    const int current = CurrentProfile();
    if (pendingProfile_ >= 0 && pendingProfile_ != current) {
        PostApply(pendingProfile_);
    }
    pendingProfile_ = current;
    manager->KillTimer(this, kApplyTimer);
    manager->SetTimer(this, kApplyTimer, kApplyDelayMs);
}

void CWirelessLightUI::OnApplyTimer() {
    if (GetManager()) {
        GetManager()->KillTimer(this, kApplyTimer);
    }
    // The profile that was changed, whichever is current now.
    PostApply(pendingProfile_ >= 0 ? pendingProfile_ : CurrentProfile());
    pendingProfile_ = -1;
}

int CWirelessLightUI::CurrentProfile() const {
    return settings_ ? settings_->Lock()->CurrentIndex() : 0;
}

void CWirelessLightUI::PostApply(int profile) {
    if (settings_ && mainWindow_) {
        mainWindow_->Post(device::kAppRequestMessage, device::kApplyLighting, profile);
    }
}

} // namespace mirab::pages
