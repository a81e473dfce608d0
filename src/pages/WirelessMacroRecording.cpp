// Recording on the macro page: hook events become actions of the working copy.
#include "WirelessMacroControls.h"

#include "keyboard/CurrentKeyboardLayout.h"
#include "ui/PaintManager.h"

#include <QWidget>

namespace mirab::pages {

void CWirelessMacroUI::OnRecordCheck() {
    if (!pCurMacro_) {
        AddMacro(); // recording fills a new macro
    }
    if (bRecording_) {
        StopRecording();
        return;
    }
    if (!pCurMacro_) {
        // Nothing to record into (no library): the box goes back.
        if (controls_->recordCheck) {
            controls_->recordCheck->SetCheck(false);
        }
        return;
    }
    if (iActionIndex_ < 0) {
        // The recording replaces the actions; that is final only after Save.
        workingCopy_.Clear();
        iInsertIndex_ = -1;
        bInsertMode_ = false;
    } else {
        bInsertMode_ = true;
        iInsertIndex_ = iActionIndex_ + 1;
    }
    StartRecording();
}

void CWirelessMacroUI::StartRecording() {
    if (links_.captureFlags) {
        links_.captureFlags->fill(0);
        (*links_.captureFlags)[kRecordFlag] = 1;
    }
    bRecording_ = true;
    if (controls_->recordCheck) {
        controls_->recordCheck->SetText(QStringLiteral("stop_recording_text"));
    }
    wDefaultDelay_ = DefaultDelayEditValue();
    recorder_.Start();
    if (links_.hookApi && links_.mainWindow) {
        links_.hookApi->installhook(links_.mainWindow->CHandle());
        links_.hookApi->enablehook(1);
        links_.hookApi->mousewheelenable(0);
    }
    // Mouse buttons are reported only once the pointer has left the record box, so the
    // click that stops the recording is not recorded.
    SetModified(true);
    if (controls_->guard) {
        controls_->guard->TrapKeys(true);
    }
    ShowRecordCount();
}

void CWirelessMacroUI::StopRecording() {
    recorder_.Stop();
    bRecording_ = false;
    if (controls_->guard) {
        controls_->guard->TrapKeys(false);
    }
    ShowRecordCount();
    if (controls_->recordCheck) {
        controls_->recordCheck->SetText(QStringLiteral("start_recording_text"));
        controls_->recordCheck->SetCheck(false);
    }
    if (links_.hookApi) {
        links_.hookApi->removehook();
        links_.hookApi->removemousehook();
        links_.hookApi->enablemousehook(0);
        links_.hookApi->enablehook(0);
        links_.hookApi->mousewheelenable(0);
    }
}

void CWirelessMacroUI::OnRecordEvent(std::uintptr_t code, std::intptr_t flag) {
    // Events still queued when the recording stopped change nothing.
    if (!bRecording_) {
        return;
    }
    const std::optional<MacroAction> event =
        recorder_.Translate(code, flag, keyboard::CurrentKeyboardLayout());
    if (!event) {
        return; // a held key's auto-repeat
    }
    const std::uint16_t delay = recorder_.Delay(iDelayMode_, wDefaultDelay_);
    // After Cancel the reloaded copy may be shorter than the insertion point: append.
    iInsertIndex_ = std::min(iInsertIndex_, workingCopy_.Count());
    // The delay follows the action before the insertion point.
    const int before = iInsertIndex_ != -1 ? iInsertIndex_ - 1 : workingCopy_.Count() - 1;
    if (workingCopy_.Holds(before)) {
        workingCopy_.At(before).delay = delay;
    }
    InsertAction({event->key, event->direction, delay});
    recorder_.Stamp();
    if (workingCopy_.IsFull()) {
        StopRecording();
    }
    RebuildActionList();
    ShowRecordCount();
}

void CWirelessMacroUI::ShowRecordCount() {
    ui::CControlUI* count = controls_->recordCount;
    if (!count) {
        return;
    }
    count->SetVisible(bRecording_);
    // Short beside the box; in words for the tooltip and the screen reader.
    const auto shown = [this](const char* id) {
        const QString text =
            GetManager() ? GetManager()->GetText(QString::fromLatin1(id)) : QStringLiteral("%1/%2");
        return text.arg(workingCopy_.Count()).arg(kMaxMacroActions);
    };
    count->SetText(shown("macro_actions_used_text"));
    count->SetToolTip(shown("macro_actions_used_long_text"));
    count->GetWidget()->setAccessibleName(count->GetToolTip());
}

void CWirelessMacroUI::OnPageHiding() {
    if (bRecording_) {
        StopRecording();
    }
    RenameMacro();
}

void CWirelessMacroUI::OnMouseOverRecordBox(bool entered) {
    if (bRecording_ && links_.hookApi) {
        links_.hookApi->enablemousehook(entered ? 0 : 1);
    }
}

// The default-delay edit as a delay: 0 for no number, 65535 at most.
std::uint16_t CWirelessMacroUI::DefaultDelayEditValue() const {
    if (!controls_->defaultDelayEdit) {
        return 0;
    }
    bool ok = false;
    const qlonglong value = controls_->defaultDelayEdit->GetText().trimmed().toLongLong(&ok);
    return ok ? static_cast<std::uint16_t>(std::clamp<qlonglong>(value, 0, 0xFFFF)) : 0;
}

} // namespace mirab::pages
