// The button page's function panel: the group and function of the button being edited,
// on a working copy of its entry, the macro and its run mode, and Apply and Cancel.
#include "WirelessButtonUI.h"

#include "ButtonFunctionGroups.h"

#include "device/ApplyRequest.h"
#include "device/DeviceMessages.h"
#include "model/ButtonMacroSync.h"
#include "model/FactoryDefaults.h"
#include "model/Utf16.h"

#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace mirab::pages {

namespace {

// The edit's text as a decimal number; text that is not one gives 0, and a number too
// long for any integer counts as the largest (or smallest) one.
long long RepeatNumber(const QString& text) {
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    if (ok) {
        return n;
    }
    static const QRegularExpression digits(QStringLiteral("^\\s*([+-]?)\\d+\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    return match.captured(1) == QStringLiteral("-") ? std::numeric_limits<long long>::min()
                                                    : std::numeric_limits<long long>::max();
}

} // namespace

void CWirelessButtonUI::StartEditing(int index) {
    bMarkerPinned_.fill(0);
    if (links_.captureFlags) {
        links_.captureFlags->fill(0);
    }
    bMarkerPinned_[static_cast<std::size_t>(index)] = 1;
    for (int i = 0; i < kButtonCount; ++i) {
        if (ui::COptionUI* button = buttons_[static_cast<std::size_t>(i)].button) {
            button->SetEnabled(i == index);
        }
        ShowMarker(i, i == index);
    }
    ShowTooltipOfText(typeCombo_);
    ShowFunctionPanel(true);
    workEntry_ = StoredEntry(index);
    const int group = workEntry_.functionGroup;
    const FunctionCode code = workEntry_.functionCode;
    if (group >= kGroupCount) {
        return; // a stored group the page does not know: shown as it is, kept as it is
    }
    if (typeTab_) {
        typeTab_->SelectItem(group);
    }
    if (typeCombo_) {
        typeCombo_->SelectItem(group); // raises ChangeFunctionGroup when the group changes
    }
    ShowStoredFunction(group, code);
}

void CWirelessButtonUI::ShowStoredFunction(int group, FunctionCode code) {
    if (const GroupItems* items = ItemsOfGroup(group)) {
        SelectFresh(GroupCombo(group), items->ItemOf(code));
        return;
    }
    if (group == kGroupKeyboard) {
        StartKeyCapture(false);
        ShowKey(workEntry_.keyUsage);
        return;
    }
    if (group == kGroupMacro) {
        SelectFresh(macroCombo_, StoredMacroItem());
        SelectFresh(runModeCombo_, workEntry_.macroRunMode);
        ShowRepeatRow(workEntry_.macroRunMode <= 0);
        SetRepeatText(workEntry_.macroRepeatCount);
    }
}

void CWirelessButtonUI::ChangeFunctionGroup(int group) {
    StopKeyCapture();
    if (links_.captureFlags) {
        links_.captureFlags->fill(0);
    }
    if (ItemsOfGroup(group)) {
        ChangeToComboGroup(group);
    } else if (group == kGroupKeyboard) {
        ChangeToKeyboard();
    } else if (group == kGroupMacro) {
        ChangeToMacro();
    } else {
        workEntry_.functionGroup = kGroupDefault;
        if (iSelButton_ >= 0 && iSelButton_ < kButtonCount) {
            workEntry_.functionCode = DefaultButtonFunctions[static_cast<std::size_t>(iSelButton_)];
        }
    }
}

// A new group starts with its first item; the group the entry has keeps its function.
void CWirelessButtonUI::ChangeToComboGroup(int group) {
    ui::CComboUI* combo = GroupCombo(group);
    if (!combo) {
        return;
    }
    combo->SelectItem(-1);
    if (workEntry_.functionGroup == group) {
        combo->SelectItem(ItemsOfGroup(group)->ItemOf(workEntry_.functionCode));
        return;
    }
    workEntry_.functionGroup = static_cast<std::uint8_t>(group);
    combo->SelectItem(0);
}

void CWirelessButtonUI::ChangeToKeyboard() {
    if (workEntry_.functionGroup == kGroupKeyboard) {
        ShowKey(workEntry_.keyUsage);
    } else {
        workEntry_.keyUsage = 0;
        if (keyEdit_) {
            keyEdit_->SetText(QString());
        }
    }
    // Passing over the group with the arrow keys only shows it: the next arrow key must go
    // on to the next group, not into the key box.
    if (!typeCombo_ || !typeCombo_->IsBrowsing()) {
        StartKeyCapture(true);
    }
    workEntry_.functionCode = kFunctionKey;
    workEntry_.functionGroup = kGroupKeyboard;
}

// Enter on the group list, or the focus in the key box, chooses the keyboard group shown.
void CWirelessButtonUI::ChooseKeyboardGroup() {
    if (workEntry_.functionGroup == kGroupKeyboard && !capturingKeys_ && iSelButton_ >= 0) {
        StartKeyCapture(true);
    }
}

// The group and the code change only once the user picks a macro.
void CWirelessButtonUI::ChangeToMacro() {
    if (macroCombo_) {
        macroCombo_->SelectItem(-1);
    }
    if (workEntry_.functionGroup == kGroupMacro) {
        SelectFresh(macroCombo_, StoredMacroItem());
        SelectFresh(runModeCombo_, workEntry_.macroRunMode);
        ShowRepeatRow(workEntry_.macroRunMode == 0);
        SetRepeatText(workEntry_.macroRepeatCount);
        return;
    }
    SelectFresh(runModeCombo_, 0);
    workEntry_.macroRepeatCount = 1;
    workEntry_.macroRunMode = 0;
    workEntry_.macroLibraryIndex = -1;
    ShowRepeatRow(true);
    SetRepeatText(1);
}

// The library item of the macro the entry carries, found by its name: library indexes
// shift when macros are removed, and the copy is matched by name everywhere else.
int CWirelessButtonUI::StoredMacroItem() const {
    if (!links_.macroLibrary || workEntry_.macroName[0] == u'\0') {
        return -1;
    }
    return FindMacroByName(*links_.macroLibrary, FieldText(workEntry_.macroName));
}

void CWirelessButtonUI::OnItemSelect(ui::CComboUI* combo, int item) {
    if (combo == typeCombo_.data()) {
        if (typeTab_) {
            typeTab_->SelectItem(item);
        }
        ChangeFunctionGroup(item);
    } else if (const int group = GroupOfCombo(combo); group >= 0) {
        workEntry_.functionGroup = static_cast<std::uint8_t>(group);
        workEntry_.functionCode = ItemsOfGroup(group)->CodeOf(item);
    } else if (combo == macroCombo_.data()) {
        if (!PickMacro(item)) {
            return;
        }
    } else if (combo == runModeCombo_.data()) {
        workEntry_.macroRunMode = item;
        ShowRepeatRow(item == 0);
    } else {
        return; // not one of the page's combos
    }
    ShowTooltipOfText(combo);
}

bool CWirelessButtonUI::PickMacro(int item) {
    const MacroRecord* macro = links_.macroLibrary ? links_.macroLibrary->MacroAt(item) : nullptr;
    if (!macro) {
        return false;
    }
    workEntry_.functionCode = kFunctionMacro;
    workEntry_.functionGroup = kGroupMacro;
    workEntry_.macroLibraryIndex = item;
    CopyMacroToButton(*macro, workEntry_);
    return true;
}

void CWirelessButtonUI::CommitRepeatCount() {
    if (!repeatEdit_) {
        return;
    }
    const long long n = RepeatNumber(repeatEdit_->GetText());
    if (n < 1) {
        repeatEdit_->SetText(QStringLiteral("1"));
    } else if (n > kMaxRepeatCount) {
        repeatEdit_->SetText(QString::number(kMaxRepeatCount));
    }
    workEntry_.macroRepeatCount =
        static_cast<std::int32_t>(std::clamp<long long>(n, 1, kMaxRepeatCount));
}

void CWirelessButtonUI::ApplyButton() {
    if (iSelButton_ < 0 || iSelButton_ >= kButtonCount) {
        return;
    }
    // Apply may come before the repeat edit lost the focus (Enter, or a shortcut).
    if (repeatRow_ && repeatRow_->IsVisible()) {
        CommitRepeatCount();
    }
    if (links_.settings) {
        links_.settings->Lock()->Current().buttons[iSelButton_] = workEntry_;
    }
    RefreshButton(iSelButton_);
    if (links_.mainWindow) {
        links_.mainWindow->Post(device::kAppRequestMessage, device::kApplyButtons, 0);
    }
    CancelSelection();
}

void CWirelessButtonUI::CancelSelection() {
    bMarkerPinned_.fill(0);
    for (ButtonControls& controls : buttons_) {
        if (controls.button) {
            controls.button->SetEnabled(true);
        }
    }
    StopKeyCapture();
    const bool panelHadFocus = PanelHasFocus();
    ShowFunctionPanel(false);
    if (iSelButton_ >= 0 && iSelButton_ < kButtonCount) {
        ShowMarker(iSelButton_, false);
        if (ui::COptionUI* button = buttons_[static_cast<std::size_t>(iSelButton_)].button) {
            button->Selected(false);
            // The keyboard goes on from the button it edited, not from nowhere.
            if (panelHadFocus && button->GetWidget()) {
                button->GetWidget()->setFocus(Qt::OtherFocusReason);
            }
        }
    }
    iSelButton_ = -1;
}

// The hint to choose a button stands where the panel is not.
void CWirelessButtonUI::ShowFunctionPanel(bool shown) {
    if (functionPanel_) {
        functionPanel_->SetVisible(shown);
    }
    if (idleHint_) {
        idleHint_->SetVisible(!shown);
    }
}

void CWirelessButtonUI::ShowRepeatRow(bool shown) {
    if (repeatRow_) {
        repeatRow_->SetVisible(shown);
    }
}

// What the edit shows is what Apply stores: a count outside 1..255 is brought inside.
void CWirelessButtonUI::SetRepeatText(std::int32_t count) {
    workEntry_.macroRepeatCount = std::clamp(count, 1, kMaxRepeatCount);
    if (repeatEdit_) {
        repeatEdit_->SetText(QString::number(workEntry_.macroRepeatCount));
    }
}

// Cleared first, so that selecting runs the page's own "itemselect" handling even when
// the item is the one already shown.
void CWirelessButtonUI::SelectFresh(ui::CComboUI* combo, int item) {
    if (combo) {
        combo->SelectItem(-1);
        combo->SelectItem(item);
    }
}

void CWirelessButtonUI::ShowTooltipOfText(ui::CComboUI* combo) {
    if (combo) {
        combo->SetResourceText(false);
        combo->SetToolTip(combo->GetText());
    }
}

void CWirelessButtonUI::RefreshMacroCombo() {
    if (!macroCombo_) {
        return;
    }
    macroCombo_->RemoveAll();
    const int count = links_.macroLibrary ? links_.macroLibrary->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const MacroRecord* macro = links_.macroLibrary->MacroAt(i);
        macroCombo_->AddString(QString::fromStdU16String(std::u16string(FieldText(macro->name))),
                               false, kMacroItemHeight);
    }
    macroCombo_->SelectItem(-1);
}

} // namespace mirab::pages
