// Recording on the macro page: hook events become actions of the working copy.
#include "WirelessMacroControls.h"

#include "HookRecordingSource.h"
#include "WindowRecordingSource.h"

#include "keyboard/CurrentKeyboardLayout.h"
#include "ui/LabelUI.h"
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
    recordingSource_ = OpenRecordingSource();
    ShowRecordingScope(recordingSource_->Scope());
    SetModified(true);
    if (controls_->guard) {
        controls_->guard->TrapKeys(true);
    }
    ShowRecordCount();
}

// The hook where it sees the whole desktop; else the keys and buttons of this window.
std::unique_ptr<RecordingSource> CWirelessMacroUI::OpenRecordingSource() {
    if (!WaylandSession() && links_.hookApi && links_.mainWindow) {
        auto hook = std::make_unique<HookRecordingSource>(*links_.hookApi, *links_.mainWindow);
        if (hook->Start()) {
            return hook;
        }
        hook->Stop();
    }
    QWidget* box = controls_->recordCheck ? controls_->recordCheck->GetWidget() : nullptr;
    auto window = std::make_unique<WindowRecordingSource>(
        GetWidget(), box,
        [this](std::uintptr_t code, std::intptr_t flag) { OnRecordEvent(code, flag); });
    window->Start();
    return window;
}

// Says, beside the record box and on it, where the keys are taken from; empty when idle.
void CWirelessMacroUI::ShowRecordingScope(std::optional<RecordingScope> scope) {
    const QString text = !scope ? QString()
                         : *scope == RecordingScope::Window
                             ? QStringLiteral("recording_window_text")
                             : QStringLiteral("recording_desktop_text");
    if (auto* label = dynamic_cast<ui::CLabelUI*>(
            FindSubControl(QStringLiteral("wireless_record_scope_label")))) {
        label->SetText(text);
    }
    if (controls_->recordCheck) {
        controls_->recordCheck->SetToolTip(text);
    }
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
    if (recordingSource_) {
        recordingSource_->Stop();
        recordingSource_.reset();
    }
    ShowRecordingScope(std::nullopt);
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
    const int at = iInsertIndex_ != -1 ? iInsertIndex_ : workingCopy_.Count();
    // The delay follows the action before the insertion point.
    if (workingCopy_.Holds(at - 1)) {
        workingCopy_.At(at - 1).delay = delay;
    }
    const bool inserted = InsertAction({event->key, event->direction, delay});
    recorder_.Stamp();
    if (workingCopy_.IsFull()) {
        StopRecording();
    }
    if (inserted) {
        ShowInsertedAction(at);
    }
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
    if (bRecording_ && recordingSource_) {
        recordingSource_->PointerOverRecordBox(entered);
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
