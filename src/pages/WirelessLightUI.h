#pragma once

#include "PageContracts.h"

#include "ui/ButtonsUI.h"
#include "ui/ColorPaletteUI.h"
#include "ui/ComboUI.h"
#include "ui/ContainerUI.h"
#include "ui/EditUI.h"
#include "ui/Notify.h"
#include "ui/RangeUI.h"

#include <QPointer>

#include <array>
#include <cstdint>

namespace mirab::pages {

// The lighting page of the current profile: mode, brightness, breathing speed, colour and
// direction. Every change goes straight into the profile and is followed by an apply
// request for the lighting (message 1333, code 3), at once for discrete choices and
// 500 ms after the last of a burst for sliders, colour buttons and colour edits; a burst
// always goes for the profile it changed.
class CWirelessLightUI : public ui::CContainerUI, public ui::INotifyUI, public ILightPage {
public:
    static constexpr int kApplyTimer = 43;
    static constexpr int kApplyDelayMs = 500;
    static constexpr int kModeCount = 9;
    static constexpr int kBreathingMode = 2;
    static constexpr int kSwatchCount = 16;
    // The colour buttons' colours in stored form (bytes R, G, B, 0); button k uses entry k.
    static const std::array<std::uint32_t, kSwatchCount> SwatchColours;

    CWirelessLightUI();
    ~CWirelessLightUI() override;
    CWirelessLightUI(const CWirelessLightUI&) = delete;
    CWirelessLightUI& operator=(const CWirelessLightUI&) = delete;

    QString GetClass() const override { return QStringLiteral("WirelessLightUI"); }
    void* GetInterface(const QString& name) override;
    // Builds the content from "wirelesslightpage.xml" and looks its controls up.
    void DoInit() override;
    void Notify(ui::TNotifyUI& msg) override;

    // ILightPage
    void SetLinks(const PageLinks& links) override;
    void RefreshLighting() override;
    void ShowLightingMode(int mode) override;

private:
    void FindControls();
    void OnClick(const ui::CControlUI* sender);
    void OnModeSelected(std::uintptr_t item);
    void OnSliderReleased(const ui::CControlUI* sender);
    void OnComponentEdited(int component);
    void OnPaletteReleased();
    void OnColourButton(int index);
    void OnDirection(int direction);

    void ShowMode(int mode);
    void ShowModeControls(int mode);
    void ShowDirection(std::int32_t direction);
    void ShowColour(std::uint32_t stored);
    void ColourChanged();
    void RestartApplyTimer();
    void OnApplyTimer();
    int CurrentProfile() const;
    void PostApply(int profile);

    device::SharedSettings* settings_ = nullptr;
    platform::WindowHandle* mainWindow_ = nullptr;
    // The profile whose change the running apply timer is to send; -1 while it is stopped.
    int pendingProfile_ = -1;

    // Links to the skin's controls; none when the skin lacks one, or once it is gone.
    QPointer<ui::CComboUI> modeCombo_;
    QPointer<ui::CSliderUI> brightnessSlider_;
    QPointer<ui::CSliderUI> breathingSlider_;
    QPointer<ui::CControlUI> preview_;
    std::array<QPointer<ui::CEditUI>, 3> componentEdits_; // R, G, B
    std::array<QPointer<ui::CControlUI>, kSwatchCount> colourButtons_;
    QPointer<ui::CColorPaletteUI> palette_;
    std::array<QPointer<ui::CControlUI>, 2> directionButtons_;
    QPointer<ui::CControlUI> brightnessGroup_;
    QPointer<ui::CControlUI> breathingGroup_;
    QPointer<ui::CControlUI> colourGroup_;
    QPointer<ui::CControlUI> speedCaption_; // the breathing-speed slider's caption
};

} // namespace mirab::pages
