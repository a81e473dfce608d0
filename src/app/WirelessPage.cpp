#include "WirelessPage.h"

#include "AfterFirstExpose.h"
#include "AppMessages.h"
#include "ShownWatch.h"
#include "SideBarStatus.h"

#include "device/DeviceMessages.h"
#include "dialogs/MsgWnd.h"
#include "model/BackupContents.h"
#include "model/DataPaths.h"
#include "model/FactoryDefaults.h"
#include "model/ProfileFile.h"
#include "model/SettingsStore.h"
#include "ui/ButtonsUI.h"
#include "ui/ContainerUI.h"
#include "ui/FileDialog.h"
#include "ui/PaintManager.h"
#include "ui/RangeUI.h"
#include "ui/WindowImplBase.h"

#include <QWidget>

namespace mirab::app {

namespace {

constexpr const char* kPageButtonNames[] = {"wireless_light_btn", "wireless_button_btn",
                                            "wireless_dpi_setting_btn", "wireless_macro_btn"};
// In the tab switch's order.
constexpr const char* kPageNames[] = {"wireless_light_tab", "wireless_button_tab",
                                      "wireless_dpi_tab", "wireless_macro_tab"};
constexpr int kBannerStep = 2;
constexpr int kBannerTickMs = 8;

template <typename Control> Control* Find(ui::CPaintManagerUI& pm, const QString& name) {
    return dynamic_cast<Control*>(pm.FindControl(name));
}

} // namespace

bool CWirelessPage::IsPage(const ui::CControlUI& control) {
    const QString name = control.GetName();
    return std::any_of(std::begin(kPageNames), std::end(kPageNames),
                       [&name](const char* page) { return name == QLatin1String(page); });
}

CWirelessPage::CWirelessPage(Options options) : options_(std::move(options)) {
    dpiLevelTimer_.setSingleShot(true);
    dpiLevelTimer_.setInterval(0);
    QObject::connect(&dpiLevelTimer_, &QTimer::timeout, [this] { MarkDpiLevel(); });
    SetHandler(QStringLiteral("click"), [this](ui::TNotifyUI& msg) { OnClick(msg); });
    SetHandler(QStringLiteral("selectchanged"),
               [this](ui::TNotifyUI& msg) { OnSelectChanged(msg); });
    SetHandler(QStringLiteral("timer"), [this](ui::TNotifyUI& msg) { OnTimer(msg); });
}

CWirelessPage::~CWirelessPage() {
    // The worker may be sending through a link: it stops first.
    if (worker_) {
        worker_->Stop();
    }
    if (link_) {
        link_->StopDeviceLink();
    }
}

void CWirelessPage::Init() {
    FindControls();
    shownWatch_ = std::make_unique<ShownWatch>(window_->GetWidget(),
                                               [this](bool shown) { RunChargingAnimation(shown); });
    platform::WindowHandle& handle = *window_->GetHWND();
    link_ = std::make_unique<device::DeviceLink>(settings_, handle, *this, options_.link);
    worker_ = std::make_unique<device::ApplyWorker>(settings_, *link_, handle, options_.pause);
    link_->SetReadyCallback([this] { worker_->Queue().Post(device::kResendMessage); });
    worker_->Start();
    link_->StartDeviceLink();
}

void CWirelessPage::FindControls() {
    ui::CPaintManagerUI& pm = window_->GetPaintManager();
    for (std::size_t i = 0; i < pageButtons_.size(); ++i) {
        pageButtons_[i] = Find<ui::COptionUI>(pm, QString::fromLatin1(kPageButtonNames[i]));
    }
    for (std::size_t i = 0; i < profileButtons_.size(); ++i) {
        profileButtons_[i] =
            Find<ui::COptionUI>(pm, QStringLiteral("wireless_profile_%1_btn").arg(i + 1));
    }
    powerProgress_ = Find<ui::CProgressUI>(pm, QStringLiteral("progress_ms_1_power"));
    powerLabel_ = pm.FindControl(QStringLiteral("label_power"));
    sleepLabel_ = pm.FindControl(QStringLiteral("wireless_sleep_label"));
    unsentLabel_ = pm.FindControl(QStringLiteral("wireless_unsent_label"));
    ShowUnsent(false);
    lowPowerLabel_ = pm.FindControl(QStringLiteral("low_power_label"));
    tabSwitch_ = Find<ui::CTabLayoutUI>(pm, QStringLiteral("wireless_tab_switch"));
    for (int i = 0; i < kPageCount; ++i) {
        pages_[i] = pm.FindControl(QString::fromLatin1(kPageNames[i]));
    }
}

ui::CControlUI* CWirelessPage::BuiltPage(int index) const {
    return pageBuilt_[index] ? pages_[index].data() : nullptr;
}

// A page the skin does not hold, or not of its kind, is none.
pages::IButtonPage* CWirelessPage::ButtonPage() const {
    return dynamic_cast<pages::IButtonPage*>(BuiltPage(kButtonPage));
}
pages::ILightPage* CWirelessPage::LightPage() const {
    return dynamic_cast<pages::ILightPage*>(BuiltPage(kLightPage));
}
pages::IDpiPage* CWirelessPage::DpiPage() const {
    return dynamic_cast<pages::IDpiPage*>(BuiltPage(kDpiPage));
}
pages::IMacroPage* CWirelessPage::MacroPage() const {
    return dynamic_cast<pages::IMacroPage*>(BuiltPage(kMacroPage));
}

bool CWirelessPage::PagesBuilt() const {
    for (int i = 0; i < kPageCount; ++i) {
        if (pages_[i] && !pageBuilt_[i]) {
            return false;
        }
    }
    return true;
}

// The page shown first is built now; the others wait until the window is on the screen.
void CWirelessPage::Attach() {
    LoadSettings(*settings_.Lock());
    if (tabSwitch_ && tabSwitch_->GetCurSel() >= 0 && tabSwitch_->GetCurSel() < kPageCount) {
        BuildPage(tabSwitch_->GetCurSel());
    }
    attached_ = true;
    for (int i = 0; i < kPageCount; ++i) {
        if (pageBuilt_[i]) {
            ReadyPage(i);
        }
    }
    const int current = settings_.Lock()->CurrentIndex();
    if (profileButtons_[current]) {
        profileButtons_[current]->Selected(true, true);
    }
}

// Builds the page's skin; once attached, the page also gets its links and shows the
// settings, as every page does at Attach.
void CWirelessPage::BuildPage(int index) {
    if (pageBuilt_[index] || !pages_[index]) {
        return;
    }
    pageBuilt_[index] = true;
    pages_[index]->DoInit();
    if (attached_) {
        ReadyPage(index);
    }
}

// After the links' start: the window then shows if it is to, and the pages not shown
// first are built once it is on the screen.
void CWirelessPage::BuildOtherPagesSoon() {
    if (PagesBuilt() || pageBuilder_) {
        return;
    }
    pageBuilder_ = std::make_unique<AfterFirstExpose>(window_->GetWidget(), [this] {
        for (int i = 0; i < kPageCount; ++i) {
            BuildPage(i);
        }
    });
}

void CWirelessPage::ReadyPage(int index) {
    const pages::PageLinks links{&settings_, macroLibrary_, window_->GetHWND(), hookApi_,
                                 captureFlags_};
    if (auto* page = dynamic_cast<pages::IButtonPage*>(pages_[index].data())) {
        page->SetLinks(links);
        page->RefreshMacroCombo();
    }
    if (auto* page = dynamic_cast<pages::IDpiPage*>(pages_[index].data())) {
        page->SetLinks(links);
    }
    if (auto* page = dynamic_cast<pages::ILightPage*>(pages_[index].data())) {
        page->SetLinks(links);
    }
    if (auto* page = dynamic_cast<pages::IMacroPage*>(pages_[index].data())) {
        page->SetLinks(links);
        page->RebuildMacroList();
    }
    RefreshPage(index);
}

void CWirelessPage::RefreshPages() {
    for (int i = 0; i < kPageCount; ++i) {
        RefreshPage(i);
    }
}

void CWirelessPage::RefreshPage(int index) {
    ui::CControlUI* control = BuiltPage(index);
    if (auto* page = dynamic_cast<pages::IButtonPage*>(control)) {
        // A button edit began on the entry of the profile that was shown: Apply must not
        // put it into another one (which might lose its only left click).
        page->CancelSelection();
        for (int i = 0; i < kButtonCount; ++i) {
            page->RefreshButton(i);
        }
    }
    if (auto* page = dynamic_cast<pages::IDpiPage*>(control)) {
        page->RefreshDpiPage();
    }
    if (auto* page = dynamic_cast<pages::ILightPage*>(control)) {
        page->RefreshLighting();
    }
}

void CWirelessPage::OnClick(ui::TNotifyUI& msg) {
    const QString name = msg.pSender ? msg.pSender->GetName() : QString();
    if (name == QStringLiteral("wireless_import_profile_btn")) {
        ImportProfile();
    } else if (name == QStringLiteral("wireless_export_profile_btn")) {
        ExportProfile();
    } else if (name == QStringLiteral("wireless_reset_profile_btn")) {
        ResetProfiles();
    }
}

void CWirelessPage::OnSelectChanged(ui::TNotifyUI& msg) {
    for (int page = 0; page < static_cast<int>(pageButtons_.size()); ++page) {
        if (pageButtons_[page] && msg.pSender == pageButtons_[page].data()) {
            SwitchPage(page);
            return;
        }
    }
    for (int index = 0; index < static_cast<int>(profileButtons_.size()); ++index) {
        if (profileButtons_[index] && msg.pSender == profileButtons_[index].data()) {
            SwitchProfile(index);
            return;
        }
    }
}

void CWirelessPage::SwitchPage(int page) {
    // Unsaved macro edits keep the macro page in front until they are saved or dropped.
    pages::IMacroPage* macros = MacroPage();
    if (page != kMacroPage && macros && macros->bModified()) {
        // Back on the macro tab first, so that the tabs say which page stays while the
        // warning is up.
        if (pageButtons_[kMacroPage]) {
            pageButtons_[kMacroPage]->Selected(true, true);
        }
        macros->ShowSaveFirstWarning();
        return;
    }
    BuildPage(page);
    if (tabSwitch_) {
        tabSwitch_->SelectItem(page);
    }
}

void CWirelessPage::SwitchProfile(int index) {
    settings_.Lock()->currentProfile = index;
    RefreshPages();
    PostApply(kCurrentProfileOnly);
}

void CWirelessPage::PostApply(std::intptr_t argument) {
    window_->PostMessage(device::kAppRequestMessage, kApplyProfileCode, argument);
}

void CWirelessPage::ForwardApplyRequest(std::uintptr_t code, std::intptr_t argument) {
    if (worker_) {
        worker_->Queue().Post(device::kApplyMessage, code, argument);
    }
}

bool CWirelessPage::HandleDeviceMessage(std::uint32_t id, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    if (id == device::kUnsentMessage) {
        ShowUnsent(wParam != 0);
        return true;
    }
    if (!link_ || !link_->HandleMessage({id, wParam, lParam})) {
        return false;
    }
    if (id == device::kLinkStartedMessage) {
        if (onStarted_) {
            onStarted_();
        }
        BuildOtherPagesSoon();
    }
    return true;
}

void CWirelessPage::OnTimer(ui::TNotifyUI& msg) {
    if (!msg.pSender) {
        return;
    }
    if (msg.pSender == powerProgress_.data() && msg.wParam == kChargingTimer && link_) {
        link_->OnChargingTimer();
    } else if (msg.pSender == lowPowerLabel_.data() && msg.wParam == kBannerInTimer) {
        SlideBanner(kBannerStep, kBannerInTimer);
    } else if (msg.pSender == lowPowerLabel_.data() && msg.wParam == kBannerOutTimer) {
        SlideBanner(-kBannerStep, kBannerOutTimer);
    }
}

// The banner moves by step until it is fully in (offset 0) or fully out.
void CWirelessPage::SlideBanner(int step, int timer) {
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
void CWirelessPage::ShowBannerOffset() {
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

device::BatteryStatus CWirelessPage::GetBatteryStatus() const {
    const bool linked = link_ && (link_->receiverLink() == device::kLinkUp ||
                                  link_->cableLink() == device::kLinkUp);
    return {linked, asleep_, charging_, levelPercent_ < 0 ? 0 : levelPercent_ / 10};
}

void CWirelessPage::BatteryChanged() const {
    if (batteryListener_) {
        batteryListener_();
    }
}

void CWirelessPage::ShowBatteryLevel(int level) {
    levelPercent_ = level * 10;
    BatteryChanged();
    if (!lowPowerLabel_) {
        return;
    }
    ui::CPaintManagerUI& pm = window_->GetPaintManager();
    if (level == 1) {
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

void CWirelessPage::ShowSleepLabel(bool shown) {
    asleep_ = shown;
    BatteryChanged();
    if (sleepLabel_) {
        sleepLabel_->SetVisible(shown);
    }
}

void CWirelessPage::ShowUnsent(bool shown) {
    if (unsentLabel_) {
        unsentLabel_->SetVisible(shown);
    }
}

// The device link says "charging_text" when the cable comes, a level when the mouse
// reports one, and nothing when the cable goes.
void CWirelessPage::SetPowerText(std::string_view text, bool languageText) {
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

void CWirelessPage::ShowPowerText() {
    if (!powerLabel_) {
        return;
    }
    powerLabel_->SetResourceText(charging_);
    powerLabel_->SetText(charging_ ? chargingTextId_ : levelText_);
}

void CWirelessPage::SetPowerProgress(int value) {
    if (powerProgress_) {
        powerProgress_->SetValue(value);
    }
}

void CWirelessPage::StartChargingTimer() {
    animating_ = true;
    RunChargingAnimation(window_->GetWidget()->isVisible());
}

// The bar stops where the animation was; it shows the last known level instead.
void CWirelessPage::StopChargingTimer() {
    animating_ = false;
    RunChargingAnimation(false);
    if (powerProgress_ && levelPercent_ >= 0) {
        powerProgress_->SetValue(levelPercent_);
    }
}

void CWirelessPage::RunChargingAnimation(bool run) {
    if (!powerProgress_) {
        return;
    }
    if (run && animating_) {
        window_->GetPaintManager().SetTimer(powerProgress_, kChargingTimer, kChargingStepMs);
    } else {
        window_->GetPaintManager().KillTimer(powerProgress_, kChargingTimer);
    }
}

// The mouse may report levels faster than a page can be redrawn: the page shows the
// latest one once the events queued now are handled.
void CWirelessPage::ShowCurrentDpiLevel(int level) {
    shownDpiLevel_ = level;
    dpiLevelTimer_.start();
}

void CWirelessPage::MarkDpiLevel() {
    if (auto* page = DpiPage()) {
        page->ShowCurrentDpiLevel(shownDpiLevel_);
    }
}

void CWirelessPage::ShowLightingMode(int mode) {
    if (auto* page = LightPage()) {
        page->ShowLightingMode(mode);
    }
}

void CWirelessPage::SelectProfileButton(int index) {
    if (index >= 0 && index < static_cast<int>(profileButtons_.size()) && profileButtons_[index]) {
        profileButtons_[index]->Selected(true, false);
    }
}

// Opens where the user last chose a file (or at home) and proposes the profile's name.
QString CWirelessPage::ChooseProfileFile(bool save) {
    const QString suffix = QStringLiteral("pro");
    const int number = settings_.Lock()->CurrentIndex() + 1;
    const QString profile = window_->GetPaintManager().GetText(QStringLiteral("profile_text"));
    const QString name =
        save ? ui::FileNameFor(QStringLiteral("%1 %2").arg(profile).arg(number), suffix) : QString();
    if (chooseFile_) {
        return chooseFile_(save, ui::ProposedPath(name));
    }
    return ui::ChooseFile(window_,
                          {save, QString(), QStringLiteral("Profile file (*.pro *.PRO)"), suffix, name});
}

void CWirelessPage::Warn(const QString& messageId) {
    dialogs::ShowMessage(window_, QStringLiteral("warning_title_text"), messageId);
}

void CWirelessPage::ExportProfile() {
    const QString file = ChooseProfileFile(true);
    if (file.isEmpty()) {
        return;
    }
    const ProfileRecord profile = settings_.Snapshot()->Current();
    if (!WriteProfileFile(file.toStdString(), profile)) {
        Warn(QStringLiteral("profile_write_failed_text"));
    } else if (status_) {
        status_->Flash(QStringLiteral("export_done_text"));
    }
}

void CWirelessPage::ImportProfile() {
    const QString file = ChooseProfileFile(false);
    if (file.isEmpty()) {
        return;
    }
    auto imported = std::make_unique<ProfileRecord>();
    switch (ReadProfileFile(file.toStdString(), *imported)) {
    case ProfileFileResult::Unreadable:
        Warn(QStringLiteral("profile_unreadable_text"));
        return;
    case ProfileFileResult::WrongSize:
        Warn(QStringLiteral("profile_invalid_text"));
        return;
    case ProfileFileResult::Ok:
        break;
    }
    const std::optional<std::string> backup = KeepBackupForUndo("import");
    const int taken = macroLibrary_ ? TakeImportedMacros(*imported, *macroLibrary_) : 0;
    settings_.Lock()->Current() = *imported;
    if (taken > 0) {
        SaveMacroLibrary(*macroLibrary_);
        ShowMacroLibrary();
    }
    RefreshPages();
    PostApply(kProfileAndButtons);
    OfferUndo(backup, QStringLiteral("import_done_text"));
}

void CWirelessPage::ShowMacroLibrary() {
    if (auto* page = ButtonPage()) {
        page->RefreshMacroCombo();
    }
    if (auto* page = MacroPage()) {
        page->RebuildMacroList();
    }
}

void CWirelessPage::ResetProfiles() {
    const std::optional<std::string> backup = KeepBackupForUndo("reset");
    ApplyFactoryDefaults(*settings_.Lock());
    if (profileButtons_[0]) {
        profileButtons_[0]->Selected(true, false);
    }
    RefreshPages(); // which also ends a button edit
    PostApply(kAllProfiles);
    OfferUndo(backup, QStringLiteral("reset_done_text"));
}

} // namespace mirab::app
