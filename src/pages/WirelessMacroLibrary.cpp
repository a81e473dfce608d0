// The macro library on the macro page: the list of macros, adding, renaming and deleting
// one, and carrying a saved macro to the buttons that use it and to the mouse.
#include "WirelessMacroControls.h"

#include "device/DeviceMessages.h"
#include "device/SharedSettings.h"
#include "model/ButtonMacroSync.h"
#include "model/CaseFold.h"
#include "model/Utf16.h"
#include "platform/AnsiText.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"

namespace mirab::pages {

void CWirelessMacroUI::RebuildMacroList() {
    ui::CListUI* list = controls_->macroList;
    if (!list || !links_.macroLibrary) {
        return;
    }
    list->RemoveAll();
    for (int i = 0; i < links_.macroLibrary->Count(); ++i) {
        list->AddLabel(MacroNameText(*links_.macroLibrary->MacroAt(i)), kRowHeight);
    }
    // The shown macro keeps its row marked; the page state does not change.
    if (pCurMacro_ && iMacroIndex_ < list->GetCount()) {
        list->SelectItem(iMacroIndex_, false, false);
    }
}

void CWirelessMacroUI::AddMacro() {
    if (!links_.macroLibrary) {
        return;
    }
    // The default name comes from the language in use; the mouse gets it in the ANSI code
    // page, so the library holds it as the mouse will show it.
    const QString base =
        ui::CResourceManager::Instance().GetText(QStringLiteral("mouse_macro_function_text"));
    const std::u16string sent =
        platform::AsSentText(base.toStdU16String(), platform::UserAnsiCodePage());
    ShowAppendedMacro(AddNewMacro(*links_.macroLibrary, sent));
}

// A macro just appended to the library gets its row, which is selected and so shown.
void CWirelessMacroUI::ShowAppendedMacro(const MacroRecord& macro) {
    if (ui::CListUI* list = controls_->macroList) {
        list->AddLabel(MacroNameText(macro), kRowHeight);
        list->SelectItem(list->GetCount() - 1);
        list->ScrollToEnd();
    } else {
        // Without the list nothing raises "itemselect"; the new macro is shown directly.
        iMacroIndex_ = links_.macroLibrary->Count() - 1;
        LoadMacro(iMacroIndex_);
    }
    RefreshMacroCombo();
}

void CWirelessMacroUI::LoadMacro(int index) {
    pCurMacro_ = links_.macroLibrary ? links_.macroLibrary->MacroAt(index) : nullptr;
    workingCopy_.Load(pCurMacro_);
    if (workingCopy_.Count() == 0) {
        iActionIndex_ = -1;
        iNextActionIndex_ = -1;
    }
    if (controls_->nameEdit) {
        controls_->nameEdit->SetText(pCurMacro_ ? MacroNameText(*pCurMacro_) : QString());
    }
    RebuildActionList();
}

void CWirelessMacroUI::RenameMacro() {
    ui::CEditUI* edit = controls_->nameEdit;
    if (!pCurMacro_ || !edit || !links_.settings) {
        return;
    }
    const std::u16string text = edit->GetText().toStdU16String();
    const std::u16string_view current = FieldText(pCurMacro_->name);
    if (text == current) {
        return;
    }
    // A change of letter case alone is a rename too: the edit and the list must agree.
    RenameResult result = RenameResult::NameTaken;
    if (EqualIgnoringCase(text, current) || !MacroNameExists(*links_.macroLibrary, text)) {
        result =
            mirab::RenameMacro(*links_.macroLibrary, iMacroIndex_, text, *links_.settings->Lock());
    }
    if (result != RenameResult::Renamed) {
        edit->SetText(MacroNameText(*pCurMacro_));
        return;
    }
    SaveMacro();
    edit->SetText(MacroNameText(*pCurMacro_));
    if (ui::CControlUI* row =
            controls_->macroList ? controls_->macroList->GetItemAt(iMacroIndex_) : nullptr) {
        row->SetText(MacroNameText(*pCurMacro_));
    }
    RefreshMacroCombo();
}

void CWirelessMacroUI::DeleteMacro() {
    ui::CListUI* list = controls_->macroList;
    const int confirmed = Ask(QStringLiteral("delete_macro_text"));
    int row = list ? list->GetCurSel() : iMacroIndex_;
    // Without a selected row there is nothing to remove.
    if (confirmed == 1 && links_.macroLibrary && links_.macroLibrary->Remove(row)) {
        pCurMacro_ = nullptr;
        iMacroIndex_ = -1;
        SaveMacroLibrary(*links_.macroLibrary);
        SyncButtons();
        if (list) {
            list->RemoveAt(row);
        }
        if (row >= links_.macroLibrary->Count()) {
            --row;
        }
        if (list && row >= 0) {
            list->SelectItem(row);
        } else {
            iMacroIndex_ = row;
            LoadMacro(row);
            iActionIndex_ = -1;
        }
    }
    RefreshMacroCombo();
}

void CWirelessMacroUI::SaveMacro() {
    if (!pCurMacro_) {
        return;
    }
    workingCopy_.StoreInto(*pCurMacro_);
    SaveMacroLibrary(*links_.macroLibrary);
    SyncButtons();
}

// Brings the buttons' macro copies in line with the library; when any button carries a
// macro, the button page shows them again and the buttons go to the mouse.
void CWirelessMacroUI::SyncButtons() {
    if (!links_.settings || !links_.macroLibrary) {
        return;
    }
    if (!SyncButtonMacros(*links_.settings->Lock(), *links_.macroLibrary)) {
        return;
    }
    if (IButtonPage* page = ButtonPage()) {
        for (int i = 0; i < kButtonCount; ++i) {
            page->RefreshButton(i);
        }
    }
    PostApply();
}

// The button page, found by name; none when the skin has no such page.
IButtonPage* CWirelessMacroUI::ButtonPage() const {
    ui::CPaintManagerUI* pm = GetManager();
    return pm ? dynamic_cast<IButtonPage*>(pm->FindControl(QStringLiteral("wireless_button_tab")))
              : nullptr;
}

void CWirelessMacroUI::RefreshMacroCombo() {
    if (IButtonPage* page = ButtonPage()) {
        page->RefreshMacroCombo();
    }
}

void CWirelessMacroUI::PostApply() {
    if (links_.mainWindow) {
        links_.mainWindow->Post(device::kAppRequestMessage, kApplyButtonsCode, 0);
    }
}

} // namespace mirab::pages
