#pragma once

#include "PageContracts.h"

#include "model/ProfileRecord.h"
#include "ui/ButtonsUI.h"
#include "ui/ComboUI.h"
#include "ui/ContainerUI.h"
#include "ui/Notify.h"
#include "ui/RangeUI.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>

namespace mirab::pages {

// The DPI page: the eight DPI levels of the current profile (active level, value, colour)
// and the polling rate. Every change goes straight into the current profile and is
// followed by an apply request to the main window: slider releases after a 500 ms pause,
// everything else at once.
class CWirelessDPIUI : public ui::CContainerUI, public ui::INotifyUI, public IDpiPage {
public:
    static constexpr int kSliderTimer = 40;
    static constexpr int kSliderDelayMs = 500;
    static constexpr std::uint32_t kActiveValueColour = 0xFFF08300;
    static constexpr std::uint32_t kValueColour = 0xFFFFFFFF;
    static constexpr int kPickerOffset = 140;
    static constexpr QSize kPickerSize{250, 180}; // what the colour picker sizes itself to

    CWirelessDPIUI() = default;
    ~CWirelessDPIUI() override;

    QString GetClass() const override { return QStringLiteral("WirelessDPIUI"); }
    void* GetInterface(const QString& name) override;
    void DoInit() override;
    void Notify(ui::TNotifyUI& msg) override;

    // IDpiPage
    void SetLinks(const PageLinks& links) override;
    void RefreshDpiPage() override;
    void ShowCurrentDpiLevel(int level) override;

    // Top left of the colour picker for a swatch (in window coordinates) of a window (on
    // the screen): 140 px left of the swatch and just below it, moved back inside the
    // work area where it would leave it.
    static QPoint PickerPosition(const QRect& window, const QRect& swatch, const QRect& work);

private:
    void FindControls();
    void ColourValueLabels(int activeLevel);
    void ShowValue(int level, std::int32_t value);
    void ShowLevel(int level, std::int32_t value, std::uint32_t colour);
    void ShowPollingRate(std::int32_t index);
    void OnClick(const ui::TNotifyUI& msg);
    void OnSliderValue(const ui::TNotifyUI& msg, bool released);
    void OnLevelSelected(const ui::TNotifyUI& msg);
    void OnPollingRate(const ui::TNotifyUI& msg);
    void RestartSliderTimer(std::intptr_t profile);
    void OnSliderTimer();
    void OpenMouseSettings();
    void PickColour(int level);
    // Apply request code for profile, message 1333 to the main window.
    void Post(std::int32_t code, std::intptr_t profile);
    // The current profile's index, read now.
    std::intptr_t CurrentProfile();

    std::array<QPointer<ui::COptionUI>, kDpiLevelCount> levelButtons;
    std::array<QPointer<ui::CControlUI>, kDpiLevelCount> valueLabels;
    std::array<QPointer<ui::CSliderUI>, kDpiLevelCount> levelSliders;
    std::array<QPointer<ui::CControlUI>, kDpiLevelCount> colourSwatches;
    QPointer<ui::CComboUI> pollingRateCombo;
    QPointer<ui::CControlUI> mouseSettingsButton;
    platform::WindowHandle* ownerWindow = nullptr;
    device::SharedSettings* settings = nullptr;
    // The profile whose slider change waits for the timer, -1 when none.
    std::intptr_t pendingProfile = -1;
    int dragProfile = -1; // the profile of the slider move under way
};

} // namespace mirab::pages
