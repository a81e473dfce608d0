#include "SideBarStatus.h"

#include "ui/Announce.h"
#include "ui/PaintManager.h"
#include "ui/WindowImplBase.h"

#include <QWidget>

#include <algorithm>

namespace mirab::app {

namespace {

constexpr int kBannerStep = 2;
constexpr int kBannerTickMs = 8;

} // namespace

SideBarStatus::SideBarStatus(std::function<void()> onChargingStep)
    : onChargingStep_(std::move(onChargingStep)) {}

void SideBarStatus::FindControls(ui::WindowImplBase& window) {
    window_ = &window;
    ui::CPaintManagerUI& pm = window.GetPaintManager();
    powerProgress_ =
        dynamic_cast<ui::CProgressUI*>(pm.FindControl(QStringLiteral("progress_ms_1_power")));
    powerLabel_ = pm.FindControl(QStringLiteral("label_power"));
    sleepLabel_ = pm.FindControl(QStringLiteral("wireless_sleep_label"));
    unsentLabel_ = pm.FindControl(QStringLiteral("wireless_unsent_label"));
    ShowUnsent(false);
    lowPowerLabel_ = pm.FindControl(QStringLiteral("low_power_label"));
}

bool SideBarStatus::OnTimer(const ui::TNotifyUI& msg) {
    if (!msg.pSender) {
        return false;
    }
    if (msg.pSender == powerProgress_.data() && msg.wParam == kChargingTimer) {
        onChargingStep_();
    } else if (msg.pSender == lowPowerLabel_.data() && msg.wParam == kBannerInTimer) {
        SlideBanner(kBannerStep, kBannerInTimer);
    } else if (msg.pSender == lowPowerLabel_.data() && msg.wParam == kBannerOutTimer) {
        SlideBanner(-kBannerStep, kBannerOutTimer);
    } else {
        return false;
    }
    return true;
}

// The banner moves by step until it is fully in (offset 0) or fully out.
void SideBarStatus::SlideBanner(int step, int timer) {
    bannerOffset_ = std::clamp(bannerOffset_ + step, kBannerHidden, 0);
    ShowBannerOffset();
    const bool done = step > 0 ? bannerOffset_ == 0 : bannerOffset_ == kBannerHidden;
    if (!done) {
        return;
    }
    window_->GetPaintManager().KillTimer(lowPowerLabel_, timer);
    if (bannerOffset_ == kBannerHidden) {
        lowPowerLabel_->SetVisible(false);
    }
}

// The offset moves the text from where the style sheet puts it; fully in, the banner
// keeps its styled padding. Qt does not draw a label's text outside its left edge, so a
// negative padding would not move it: the text comes in from the right instead.
void SideBarStatus::ShowBannerOffset() {
    if (!bannerPaddingKnown_) {
        lowPowerLabel_->GetWidget()->ensurePolished();
        bannerPadding_ = lowPowerLabel_->GetWidget()->contentsMargins();
        bannerPaddingKnown_ = true;
    }
    lowPowerLabel_->SetAttribute(QStringLiteral("padding"),
                                 QStringLiteral("%1,%2,%3,%4")
                                     .arg(bannerPadding_.left() - bannerOffset_)
                                     .arg(bannerPadding_.top())
                                     .arg(bannerPadding_.right())
                                     .arg(bannerPadding_.bottom()));
}

device::BatteryStatus SideBarStatus::GetBatteryStatus(bool linked) const {
    return {linked, asleep_, charging_, levelPercent_ < 0 ? 0 : levelPercent_ / 10};
}

void SideBarStatus::BatteryChanged() const {
    if (batteryListener_) {
        batteryListener_();
    }
}

void SideBarStatus::ShowBatteryLevel(int level) {
    levelPercent_ = level * 10;
    BatteryChanged();
    if (!lowPowerLabel_) {
        return;
    }
    ui::CPaintManagerUI& pm = window_->GetPaintManager();
    if (level == 1) {
        if (bannerOffset_ == kBannerHidden) {
            ui::AnnounceAlert(lowPowerLabel_->GetWidget());
        }
        pm.KillTimer(lowPowerLabel_, kBannerOutTimer);
        // It comes in from where it is: hidden, or part-way out.
        ShowBannerOffset();
        lowPowerLabel_->SetVisible(true);
        pm.SetTimer(lowPowerLabel_, kBannerInTimer, kBannerTickMs);
    } else if (bannerOffset_ != kBannerHidden) {
        pm.KillTimer(lowPowerLabel_, kBannerInTimer);
        pm.SetTimer(lowPowerLabel_, kBannerOutTimer, kBannerTickMs);
    }
}

void SideBarStatus::ShowSleepLabel(bool shown) {
    asleep_ = shown;
    BatteryChanged();
    if (sleepLabel_) {
        sleepLabel_->SetVisible(shown);
    }
}

void SideBarStatus::ShowUnsent(bool shown) {
    if (unsentLabel_) {
        if (shown && unsentLabel_->GetWidget()->isHidden()) {
            ui::AnnounceAlert(unsentLabel_->GetWidget());
        }
        unsentLabel_->SetVisible(shown);
    }
}

// The device link says "charging_text" when the cable comes, a level when the mouse
// reports one, and nothing when the cable goes.
void SideBarStatus::SetPowerText(std::string_view text, bool languageText) {
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (languageText) {
        charging_ = true;
        chargingTextId_ = value;
    } else if (value.isEmpty()) {
        charging_ = false;
    } else {
        levelText_ = value;
    }
    ShowPowerText();
    BatteryChanged();
}

void SideBarStatus::ShowPowerText() {
    if (!powerLabel_) {
        return;
    }
    powerLabel_->SetResourceText(charging_);
    powerLabel_->SetText(charging_ ? chargingTextId_ : levelText_);
}

void SideBarStatus::SetPowerProgress(int value) {
    if (powerProgress_) {
        powerProgress_->SetValue(value);
    }
}

void SideBarStatus::StartChargingTimer() {
    animating_ = true;
    RunChargingAnimation(window_ && window_->GetWidget()->isVisible());
}

// The bar stops where the animation was; it shows the last known level instead.
void SideBarStatus::StopChargingTimer() {
    animating_ = false;
    RunChargingAnimation(false);
    if (powerProgress_ && levelPercent_ >= 0) {
        powerProgress_->SetValue(levelPercent_);
    }
}

void SideBarStatus::RunChargingAnimation(bool run) {
    if (!powerProgress_) {
        return;
    }
    if (run && animating_) {
        window_->GetPaintManager().SetTimer(powerProgress_, kChargingTimer, kChargingStepMs);
    } else {
        window_->GetPaintManager().KillTimer(powerProgress_, kChargingTimer);
    }
}

} // namespace mirab::app
