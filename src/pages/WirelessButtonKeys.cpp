// The button page's keyboard key: the key box takes the next key typed in the window, or
// the input hook catches it anywhere on the desktop, while the keyboard group is chosen.
#include "RecordingSource.h"
#include "WirelessButtonUI.h"

#include "keyboard/CurrentKeyboardLayout.h"
#include "model/KeyUsageTable.h"
#include "ui/ResourceManager.h"

#include <QApplication>
#include <QWidget>

#include <limits>

namespace mirab::pages {

namespace {

QString LanguageText(std::u16string_view id) {
    return ui::CResourceManager::Instance().GetText(
        QString::fromUtf16(id.data(), static_cast<qsizetype>(id.size())));
}

} // namespace

bool CWirelessButtonUI::PanelHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && functionPanel_ && functionPanel_->GetWidget() &&
           functionPanel_->GetWidget()->isAncestorOf(focus);
}

void CWirelessButtonUI::OnButtonKeyCaptured(std::uintptr_t code) {
    if (!keyBox_ || keyBox_->TakesHookKey()) {
        TakeKey(code);
    }
}

void CWirelessButtonUI::TakeKey(std::uintptr_t code) {
    if (iSelButton_ < 0 || iSelButton_ >= kButtonCount) {
        return;
    }
    const std::int32_t virtualKey =
        code > static_cast<std::uintptr_t>(std::numeric_limits<std::int32_t>::max())
            ? 0
            : static_cast<std::int32_t>(code);
    const UsageLookup key = VirtualKeyToUsage(virtualKey, keyboard::CurrentKeyboardLayout());
    workEntry_.keyUsage = static_cast<std::uint8_t>(key.usage);
    ShowKey(workEntry_.keyUsage);
}

// The key box waits for a key while a button is edited in the keyboard group.
bool CWirelessButtonUI::WaitsForKey() const {
    return capturingKeys_ && IsVisible() && links_.captureFlags &&
           (*links_.captureFlags)[kButtonKeyFlag] == 1 && iSelButton_ >= 0 &&
           iSelButton_ < kButtonCount;
}

void CWirelessButtonUI::StartKeyCapture(bool enable) {
    if (links_.captureFlags) {
        (*links_.captureFlags)[kButtonKeyFlag] = 1;
    }
    bool hookTook = false;
    if (links_.hookApi) {
        hookTook =
            links_.hookApi->installhook(links_.mainWindow ? links_.mainWindow->CHandle() : nullptr);
        if (enable) {
            links_.hookApi->enablehook(1);
        }
    }
    ShowKeyCaptureHint(hookTook && !WaylandSession());
    capturingKeys_ = true;
    if (keyBox_) {
        keyBox_->Armed(); // the key that chose the group may still come from the hook
    }
    // So that the next key goes to the box, and Tab goes on from there.
    if (keyEdit_ && keyEdit_->GetWidget() && IsVisible()) {
        keyEdit_->GetWidget()->setFocus(Qt::OtherFocusReason);
    }
}

// Where the hook sees nothing of the desktop, only keys typed into the window count: the
// hint says so, since the desktop keeps some keys (its shortcuts) for itself.
void CWirelessButtonUI::ShowKeyCaptureHint(bool anywhere) {
    if (auto* hint = FindSubControl(QStringLiteral("key_hint"))) {
        hint->SetText(anywhere ? QStringLiteral("key_capture_hint_text")
                               : QStringLiteral("key_capture_window_hint_text"));
    }
}

void CWirelessButtonUI::StopKeyCapture() {
    if (links_.hookApi) {
        links_.hookApi->removehook();
    }
    capturingKeys_ = false;
}

void CWirelessButtonUI::ShowKey(std::uint8_t usage) {
    if (keyEdit_) {
        keyEdit_->SetText(LanguageText(UsageTextId(usage)));
    }
}

} // namespace mirab::pages
