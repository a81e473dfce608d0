/*
 * Routes the notifications of the macro page's controls to the page's actions and keeps track of
 * whether there are unsaved edits. DoInit builds the content and then stores pointers to the
 * controls in controls_; Notify picks a handler by message type, and the handler finds its case by
 * comparing the sender with those pointers. List selections set iMacroIndex_ and iActionIndex_,
 * which the recording, insertion and editing code then works from. Edits go to workingCopy_ and
 * pass through SetModified, which switches the page between its two states. Save stores the copy
 * into the macro's record, and Cancel loads the record again.
 */
#include "WirelessMacroControls.h"

#include "ControlInput.h"
#include "PageContent.h"

#include "dialogs/MsgWnd.h"
#include "model/KeyUsageTable.h"
#include "model/Utf16.h"
#include "platform/DebugOutput.h"
#include "ui/PaintManager.h"

#include <QAbstractButton>

namespace mirab::pages {

namespace {

// Gives null for a control of another type as well as for a missing one, so a changed layout
// disables a function instead of calling through a wrong pointer.
template <typename Control> Control* Sub(const ui::CContainerUI& page, const char* name) {
    return dynamic_cast<Control*>(page.FindSubControl(QString::fromLatin1(name)));
}

} // namespace

QString MacroNameText(const MacroRecord& macro) {
    return QString::fromStdU16String(std::u16string(FieldText(macro.name)));
}

QString KeyTextId(std::uint8_t key) {
    return QString::fromStdU16String(std::u16string(UsageTextId(key)));
}

// A range test, so it depends on the key values: left must be the lowest and forward the highest,
// with the other mouse keys between them. A key outside would get the keyboard icon and the key
// editor.
bool IsMouseKey(std::uint8_t key) {
    return key >= kMacroMouseLeft && key <= kMacroMouseForward;
}

// Made here, not in DoInit, so that controls_ can be dereferenced without a test; until
// FindControls runs, the pointers in it are null.
CWirelessMacroUI::CWirelessMacroUI() : controls_(std::make_unique<Controls>()) {}

// The manager is given this page as notifier and timer target, so both ties are cut before the
// object goes. A page without a manager has none to cut. The destructor stands here because
// unique_ptr needs the complete Controls type to delete it.
CWirelessMacroUI::~CWirelessMacroUI() {
    if (ui::CPaintManagerUI* pm = GetManager()) {
        pm->RemoveNotifier(this);
        pm->KillTimer(this);
    }
}

// The pointer leaves as void*, so the caller must cast it back to CWirelessMacroUI* exactly; a
// cast straight to a base class may give a wrong address.
void* CWirelessMacroUI::GetInterface(const QString& name) {
    return name == QStringLiteral("WirelessMacro") ? this : CContainerUI::GetInterface(name);
}

void CWirelessMacroUI::DoInit() {
    // Must come before FindControls, which searches the content built here.
    BuildPageContent(*this, *this, QStringLiteral("wirelessmacropage.xml"));
    FindControls();
}

void CWirelessMacroUI::FindControls() {
    Controls& c = *controls_;
    c.macroList = Sub<ui::CListUI>(*this, "wireless_macro_list");
    c.nameEdit = Sub<ui::CEditUI>(*this, "wireless_macro_name_edit");
    c.addButton = Sub<ui::CControlUI>(*this, "wireless_macro_add_btn");
    c.deleteButton = Sub<ui::CControlUI>(*this, "wireless_macro_delete_btn");
    c.insertMouseCheck = Sub<ui::CCheckBoxUI>(*this, "wireless_macro_insert_mouse_btn");
    c.recordCheck = Sub<ui::CCheckBoxUI>(*this, "wireless_macro_record_btn");
    c.actionList = Sub<ui::CListUI>(*this, "wireless_macro_action_list");
    // The order counts: OnClick casts a button's position in this array to DelayMode.
    c.delayModeButtons = {Sub<ui::CControlUI>(*this, "wireless_record_delay_btn"),
                          Sub<ui::CControlUI>(*this, "wireless_default_delay_btn"),
                          Sub<ui::CControlUI>(*this, "wireless_no_delay_btn")};
    c.defaultDelayEdit = Sub<ui::CEditUI>(*this, "wireless_default_delay_edit");
    c.upButton = Sub<ui::CControlUI>(*this, "wireless_macro_up_btn");
    c.downButton = Sub<ui::CControlUI>(*this, "wireless_macro_down_btn");
    c.deleteActionButton = Sub<ui::CControlUI>(*this, "wireless_macro_delete_action_btn");
    c.clearButton = Sub<ui::CControlUI>(*this, "wireless_macro_clear_action_btn");
    c.actionEditCheck = Sub<ui::CCheckBoxUI>(*this, "wireless_macro_action_edit_check");
    c.actionEdit = Sub<ui::CEditUI>(*this, "wireless_macro_action_edit");
    c.delayEdit = Sub<ui::CEditUI>(*this, "wireless_macro_delay_edit");
    c.editorTab = Sub<ui::CTabLayoutUI>(*this, "wireless_macro_action_edit_tab");
    c.mouseActionCombo = Sub<ui::CComboUI>(*this, "wireless_macro_mouse_action_combo");
    c.mouseDelayEdit = Sub<ui::CEditUI>(*this, "wireless_macro_mouseaction_delay_edit");
    c.importButton = Sub<ui::CControlUI>(*this, "wireless_macro_import_btn");
    c.exportButton = Sub<ui::CControlUI>(*this, "wireless_macro_export_btn");
    c.nameTab = Sub<ui::CControlUI>(*this, "wireless_macro_name_tab");
    c.mouseEventTab = Sub<ui::CControlUI>(*this, "wireless_macro_mouse_event_tab");
    // Names count from 1 and the array from 0, so "wireless_macro_key1_btn" is entry 0. OnClick
    // pairs the same positions with its table of keys.
    for (std::size_t i = 0; i < c.mouseKeyButtons.size(); ++i) {
        const QString name = QStringLiteral("wireless_macro_key%1_btn").arg(i + 1);
        c.mouseKeyButtons[i] = FindSubControl(name);
    }
    c.saveStrip = Sub<ui::CControlUI>(*this, "wireless_macro_savedata_tab");
    c.exportImportStrip = Sub<ui::CControlUI>(*this, "wireless_macro_exportorimport_tab");
    c.saveButton = Sub<ui::CControlUI>(*this, "wireless_macro_save_btn");
    c.cancelButton = Sub<ui::CControlUI>(*this, "wireless_macro_cancel_btn");
    if (c.nameEdit) {
        c.nameEdit->SetMaxChar(kMacroNameUnits - 1);
    }
    if (c.actionEdit) {
        c.actionEdit->SetReadOnly(true); // it shows the captured key, never typed text
        // The key arrives through the callback, not as text, which is why the edit can be
        // read-only. The QPointer turns null by itself when the box is destroyed.
        c.actionKeyBox = new KeyBox(
            c.actionEdit->GetWidget(), [] { return true; },
            [this](std::uint32_t code) { TakeActionKey(code); });
    }
    for (ui::CCheckBoxUI* box : {c.recordCheck.data(), c.actionEditCheck.data()}) {
        if (box) {
            MakeWholeAreaClickable(qobject_cast<QAbstractButton*>(box->GetWidget()));
        }
    }
}

void CWirelessMacroUI::Notify(ui::TNotifyUI& msg) {
    ui::CControlUI* sender = msg.pSender;
    // A hidden page reacts to nothing, not even to a lost focus or a timer; OnPageHiding stops a
    // recording and commits the name itself. The handlers rely on a sender that is not null: a
    // missing control is null too and would otherwise match.
    if (!sender || !IsVisible()) {
        return;
    }
    const QString& type = msg.sType;
    if (type == QStringLiteral("click")) {
        OnClick(sender);
    } else if (type == QStringLiteral("checkclick")) {
        OnCheckClick(sender, msg.wParam != 0);
    } else if (type == QStringLiteral("itemselect")) {
        OnItemSelect(sender, static_cast<int>(msg.wParam));
    } else if (type == QStringLiteral("killfocus")) {
        OnKillFocus(sender);
    } else if (type == QStringLiteral("return") && sender != controls_->actionEdit.data()) {
        // The action edit is left out because OnKillFocus would remove the key hook while the
        // field still has the focus.
        OnKillFocus(sender); // Enter commits a name or a delay as leaving it does

    } else if (type == QStringLiteral("setfocus")) {
        OnSetFocus(sender);
    } else if (type == QStringLiteral("mouseenter") || type == QStringLiteral("mouseleave")) {
        if (sender == controls_->recordCheck.data()) {
            OnMouseOverRecordBox(type == QStringLiteral("mouseenter"));
        }
    } else if (type == QStringLiteral("timer")) {
        OnTimer(sender, msg.wParam);
    }
}

void CWirelessMacroUI::OnClick(ui::CControlUI* sender) {
    const Controls& c = *controls_;
    // These would lose or miss unsaved edits: add, delete and import go on to load another macro
    // over the working copy, and export writes the stored record. While modified, they lead to the
    // warning instead.
    const ui::CControlUI* guarded[] = {c.addButton, c.deleteButton, c.importButton, c.exportButton};
    if (std::find(std::begin(guarded), std::end(guarded), sender) != std::end(guarded)) {
        if (bModified_) {
            ShowSaveFirstWarning();
        } else {
            OnClickWhenSaved(sender);
        }
        return;
    }
    if (sender == c.upButton.data() || sender == c.downButton.data()) {
        MoveAction(sender == c.upButton.data() ? -1 : 1);
    } else if (sender == c.deleteActionButton.data()) {
        DeleteAction();
    } else if (sender == c.clearButton.data()) {
        ClearActions();
    } else if (sender == c.saveButton.data()) {
        Save();
    } else if (sender == c.cancelButton.data()) {
        Cancel();
    }
    // Entry i belongs to mouseKeyButtons[i], so the table needs as many entries as that array:
    // "wireless_macro_key4_btn" is entry 3, the forward key.
    constexpr std::uint8_t kPairKeys[] = {kMacroMouseLeft, kMacroMouseRight, kMacroMouseMiddle,
                                          kMacroMouseForward, kMacroMouseBack};
    for (std::size_t i = 0; i < c.mouseKeyButtons.size(); ++i) {
        if (sender == c.mouseKeyButtons[i].data()) {
            InsertMousePair(kPairKeys[i]);
        }
    }
    for (std::size_t mode = 0; mode < c.delayModeButtons.size(); ++mode) {
        if (sender == c.delayModeButtons[mode].data()) {
            // The choice affects actions recorded or inserted from now on. The delays already in
            // the copy stay, so the page is not marked modified.
            iDelayMode_ = static_cast<DelayMode>(mode);
        }
    }
}

void CWirelessMacroUI::OnClickWhenSaved(ui::CControlUI* sender) {
    const Controls& c = *controls_;
    if (sender == c.addButton.data()) {
        AddMacro();
    } else if (sender == c.deleteButton.data()) {
        DeleteMacro();
    } else if (sender == c.importButton.data()) {
        ImportMacro();
    } else if (sender == c.exportButton.data() && pCurMacro_) {
        ExportMacro();
    }
}

void CWirelessMacroUI::OnCheckClick(ui::CControlUI* sender, bool checked) {
    const Controls& c = *controls_;
    if (sender == c.recordCheck.data()) {
        // The box's new state is not passed on: OnRecordCheck goes by bRecording_, and
        // StopRecording unticks the box, also when a full macro ends the recording.
        OnRecordCheck();
    } else if (sender == c.actionEditCheck.data()) {
        OnActionEditCheck(checked);
    } else if (sender == c.insertMouseCheck.data()) {
        if (c.mouseEventTab) {
            c.mouseEventTab->SetVisible(checked);
        }
        if (c.nameTab) {
            c.nameTab->SetVisible(!checked);
        }
    }
}

void CWirelessMacroUI::OnItemSelect(ui::CControlUI* sender, int item) {
    const Controls& c = *controls_;
    if (sender == c.macroList.data()) {
        // Selections made by code arrive here too; ShowAppendedMacro relies on that to load the
        // macro it has just added.
        iMacroIndex_ = item;
        LoadMacro(iMacroIndex_);
        platform::DebugOutput("iActionIndex=%d, iNextActionIndex=%d\r\n", iActionIndex_,
                              iNextActionIndex_);
    } else if (sender == c.actionList.data()) {
        // This is also the anchor for insertions: a recording or a mouse pair goes in behind the
        // selected action.
        iActionIndex_ = item;
        if (bEditCheck_) {
            ShowActionEditor(true);
        }
    } else if (sender == c.mouseActionCombo.data()) {
        SetMouseActionKey(item);
    }
}

void CWirelessMacroUI::OnKillFocus(ui::CControlUI* sender) {
    const Controls& c = *controls_;
    if (sender == c.nameEdit.data()) {
        RenameMacro();
    } else if (sender == c.actionEdit.data()) {
        if (links_.hookApi) {
            links_.hookApi->removehook();
            links_.hookApi->enablehook(0);
        }
    } else if (sender == c.delayEdit.data()) {
        // Here the typed text stays, while the mouse field below is rewritten with the stored
        // value: "70000" is stored as 65535 by both, but just the mouse field then shows 65535.
        StoreEditedDelay(c.delayEdit, false);
    } else if (sender == c.mouseDelayEdit.data()) {
        StoreEditedDelay(c.mouseDelayEdit, true);
    }
}

void CWirelessMacroUI::OnSetFocus(ui::CControlUI* sender) {
    if (sender != controls_->actionEdit.data()) {
        return;
    }
    if (links_.captureFlags) {
        // Cleared before one flag is set, so that a single target takes the captured keys;
        // StartRecording does the same with its own flag.
        links_.captureFlags->fill(0);
        (*links_.captureFlags)[kActionKeyFlag] = 1;
    }
    if (links_.hookApi && links_.mainWindow) {
        links_.hookApi->installhook(links_.mainWindow->CHandle());
        links_.hookApi->enablehook(1);
    }
}

void CWirelessMacroUI::OnTimer(ui::CControlUI* sender, std::uintptr_t id) {
    if (sender != this || id != kScrollTimer) {
        return;
    }
    // Stopped at its first tick, so each start scrolls once. The insertion point is tested again
    // because ClearActions may have set it to -1 since; at 5, row 4 is brought into view.
    GetManager()->KillTimer(this, kScrollTimer);
    if (controls_->actionList && iInsertIndex_ >= 1) {
        controls_->actionList->EnsureVisible(iInsertIndex_ - 1);
    }
}

void CWirelessMacroUI::SetModified(bool on) {
    Controls& c = *controls_;
    // The strip that goes is hidden first, so that the page never needs room for both.
    ui::CControlUI* shown = on ? c.saveStrip.data() : c.exportImportStrip.data();
    ui::CControlUI* hidden = on ? c.exportImportStrip.data() : c.saveStrip.data();
    if (hidden) {
        hidden->SetVisible(false);
    }
    if (shown) {
        shown->SetVisible(true);
    }
    bModified_ = on;
    if (c.actionEditCheck) {
        c.actionEditCheck->SetCheck(false);
    }
    if (c.macroList) {
        // Locked while there are edits, since selecting another macro would load it over the
        // working copy.
        c.macroList->SetEnabled(!on);
    }
}

void CWirelessMacroUI::Save() {
    SaveMacro();
    bEditCheck_ = false;
    SetModified(false);
    ShowActionEditor(false);
}

void CWirelessMacroUI::Cancel() {
    // Cleared before LoadMacro, whose rebuild selects a row: with the flag still set, OnItemSelect
    // would open the editor again.
    bEditCheck_ = false;
    SetModified(false);
    ShowActionEditor(false);
    // Reads the record back into the copy. With no macro chosen the index is -1 and there is
    // nothing to load.
    if (iMacroIndex_ >= 0) {
        LoadMacro(iMacroIndex_);
    }
}

void CWirelessMacroUI::ShowSaveFirstWarning() {
    Ask(QStringLiteral("save_macro_text"));
}

int CWirelessMacroUI::Ask(const QString& messageId) {
    const QString title = QStringLiteral("warning_title_text");
    // ask_, when set, answers in place of the message box. With neither it nor a manager the
    // answer is 0, which DeleteMacro does not take as a yes, as it goes ahead on 1 alone.
    if (ask_) {
        return ask_(title, messageId);
    }
    return GetManager() ? dialogs::ShowMessage(GetManager()->GetWindow(), title, messageId) : 0;
}

} // namespace mirab::pages
