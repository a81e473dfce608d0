#pragma once

#include "device/BatteryStatus.h"
#include "ui/ButtonsUI.h"
#include "ui/ControlUI.h"
#include "ui/Notify.h"
#include "ui/RangeUI.h"

#include <QMargins>
#include <QPointer>
#include <QString>

#include <functional>
#include <string_view>

namespace mirab::ui {
class WindowImplBase;
} // namespace mirab::ui

namespace mirab::app {

// The side bar's status: the battery (level, charging animation, low-battery banner), the
// sleep label and whether some change has not reached the mouse yet. It shows what the
// device link tells it; the battery's state is kept here for the tray.
class SideBarStatus {
public:
    static constexpr int kChargingTimer = 53;
    // Two steps a second: plenty for a battery bar (each step is a timer, a paint and the
    // display's answer, about three wake-ups); and it runs only while shown.
    static constexpr int kChargingStepMs = 500;
    static constexpr int kBannerInTimer = 50;
    static constexpr int kBannerOutTimer = 51;
    static constexpr int kBannerHidden = -212;

    // onChargingStep: one step of the charging animation is due.
    explicit SideBarStatus(std::function<void()> onChargingStep);

    // The window whose skin holds the side bar; until then nothing shows.
    void FindControls(ui::WindowImplBase& window);
    // The window's timers of the side bar's controls; false for any other.
    bool OnTimer(const ui::TNotifyUI& msg);
    void RunChargingAnimation(bool run);

    void ShowSleepLabel(bool shown);
    void SetPowerText(std::string_view text, bool languageText);
    void ShowBatteryLevel(int level);
    void SetPowerProgress(int value);
    // "wireless_unsent_label": shown while some apply request has not reached the mouse.
    void ShowUnsent(bool shown);
    void StartChargingTimer();
    void StopChargingTimer();

    // The battery as the side bar shows it, for a mouse reachable or not.
    device::BatteryStatus GetBatteryStatus(bool linked) const;
    void SetBatteryListener(std::function<void()> listener) {
        batteryListener_ = std::move(listener);
    }
    int bannerOffset() const { return bannerOffset_; }

private:
    void SlideBanner(int step, int timer);
    void ShowBannerOffset();
    void ShowPowerText();
    void BatteryChanged() const;

    ui::WindowImplBase* window_ = nullptr;
    std::function<void()> onChargingStep_;
    // Links to the skin's controls; they read as none once the window is gone.
    QPointer<ui::CProgressUI> powerProgress_;
    QPointer<ui::CControlUI> powerLabel_;
    QPointer<ui::CControlUI> sleepLabel_;
    QPointer<ui::CControlUI> unsentLabel_;
    QPointer<ui::CControlUI> lowPowerLabel_;
    int bannerOffset_ = kBannerHidden;
    QMargins bannerPadding_; // the banner's styled padding, the slide's resting place
    bool bannerPaddingKnown_ = false;

    // What the side bar shows of the battery: "charging_text" from the cable's arrival
    // until it goes, whatever levels the mouse reports meanwhile; otherwise the last
    // level the mouse reported, kept while the mouse has not reported again.
    bool charging_ = false;
    QString chargingTextId_;
    QString levelText_;
    int levelPercent_ = -1;
    bool asleep_ = true;
    std::function<void()> batteryListener_;
    bool animating_ = false; // the charging animation is wanted; it runs while shown
};

} // namespace mirab::app
