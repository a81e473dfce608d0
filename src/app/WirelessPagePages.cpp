// The controller's four settings pages: finding them in the skin, building them when they
// are first needed, handing them their links, refreshing them and switching between them.
#include "WirelessPage.h"

#include "AfterFirstExpose.h"

#include "ui/ButtonsUI.h"
#include "ui/ContainerUI.h"
#include "ui/PaintManager.h"
#include "ui/WindowImplBase.h"

#include <algorithm>

namespace mirab::app {

namespace {

constexpr const char* kPageButtonNames[] = {"wireless_light_btn", "wireless_button_btn",
                                            "wireless_dpi_setting_btn", "wireless_macro_btn"};
// In the tab switch's order.
constexpr const char* kPageNames[] = {"wireless_light_tab", "wireless_button_tab",
                                      "wireless_dpi_tab", "wireless_macro_tab"};

template <typename Control> Control* Find(ui::CPaintManagerUI& pm, const QString& name) {
    return dynamic_cast<Control*>(pm.FindControl(name));
}

} // namespace

bool CWirelessPage::IsPage(const ui::CControlUI& control) {
    const QString name = control.GetName();
    return std::any_of(std::begin(kPageNames), std::end(kPageNames),
                       [&name](const char* page) { return name == QLatin1String(page); });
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
    status_.FindControls(*window_);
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

bool CWirelessPage::Editing() const {
    const pages::IButtonPage* buttons = ButtonPage();
    const pages::IMacroPage* macros = MacroPage();
    return (buttons && buttons->iSelButton() >= 0) || (macros && macros->bModified());
}

bool CWirelessPage::PagesBuilt() const {
    for (int i = 0; i < kPageCount; ++i) {
        if (pages_[i] && !pageBuilt_[i]) {
            return false;
        }
    }
    return true;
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

} // namespace mirab::app
