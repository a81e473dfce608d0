// The action list of the macro page: rows, moves, deletes, inserts and the editor.
#include "WirelessMacroControls.h"

#include "keyboard/CurrentKeyboardLayout.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"

#include <QStyle>
#include <QWidget>

namespace mirab::pages {

namespace {

const QString kMouseImage = QStringLiteral("res='skins/mouse.png' dest='2,2,28,28'");
const QString kMovedMouseImage = QStringLiteral("res='skins/mouse.png' dest='10,4,32,36'");
const QString kKeyImage = QStringLiteral("res='skins/keyboard_key_action.png' dest='5,6,35,24'");
const QString kPressImage = QStringLiteral("res='skins/macro_key_down.png' dest='5,6,21,24'");
const QString kReleaseImage = QStringLiteral("res='skins/macro_key_up.png' dest='5,6,21,24'");

constexpr std::uint16_t kEditedDelayFloor = 5;
constexpr std::int64_t kMaxDelay = 0xFFFF;

// What a delay edit holds, as the delay it stands for: 5 for zero, a negative number or
// no number at all, 65535 at most.
std::uint16_t EditedDelay(const QString& text) {
    // A failed parse also leaves the value at 0. The fallback is for zero and below alone: "3"
    // stays 3, "0" and "abc" give 5, and " 70000 " is trimmed and capped at 65535, so that the
    // cast cannot wrap.
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value <= 0) {
        return kEditedDelayFloor;
    }
    return static_cast<std::uint16_t>(std::min<qlonglong>(value, kMaxDelay));
}

// A null row is allowed, since dynamic_cast of null gives null; callers pass on what GetItemAt
// returns and test just the part.
ui::CControlUI* RowPart(ui::CControlUI* row, const char* name) {
    auto* container = dynamic_cast<ui::CContainerUI*>(row);
    return container ? container->FindSubControl(QString::fromLatin1(name)) : nullptr;
}

QString LanguageText(const QString& id) {
    return id.isEmpty() ? QString() : ui::CResourceManager::Instance().GetText(id);
}

// Mouse-action combo items: left, right, middle, forward, back.
constexpr std::uint8_t kComboKeys[] = {kMacroMouseLeft, kMacroMouseRight, kMacroMouseMiddle,
                                       kMacroMouseForward, kMacroMouseBack};

// Reverse of the lookup in SetMouseActionKey. Both go by the position in kComboKeys, so the table
// must keep the order of the combo's items; a key outside it gives -1.
int ComboItemOf(std::uint8_t key) {
    const auto* found = std::find(std::begin(kComboKeys), std::end(kComboKeys), key);
    return found == std::end(kComboKeys) ? -1 : static_cast<int>(found - std::begin(kComboKeys));
}

} // namespace

void CWirelessMacroUI::RebuildActionList() {
    ui::CListUI* list = controls_->actionList;
    if (!list) {
        return;
    }
    // Row numbers must equal action indices, because selecting, moving and deleting use one number
    // for both. Hence the list is emptied and filled from 0 upwards, and a row that cannot be made
    // ends the rebuild there.
    list->RemoveAll();
    for (int i = 0; i < workingCopy_.Count(); ++i) {
        if (!AddActionRow(i)) {
            return;
        }
    }
    ShowActionListEnd();
}

// A recorded action adds its one row: rebuilding the list for every event styled every
// row anew, which held the window up and left the heap grown.
void CWirelessMacroUI::ShowInsertedAction(int index) {
    ui::CListUI* list = controls_->actionList;
    // One new row is enough when the list lags by exactly one: 4 rows for 5 actions take it, 4
    // rows for 6 actions mean a rebuild. The copy must already hold the action.
    if (!list || list->GetCount() != workingCopy_.Count() - 1 || !AddActionRow(index)) {
        RebuildActionList();
        return;
    }
    ShowRowDelay(index - 1); // its delay is the one just measured
    ShowActionListEnd();
}

bool CWirelessMacroUI::AddActionRow(int index) {
    ui::CControlUI* row = rowBuilder_.Create(QStringLiteral("keylistitem.xml"), GetManager());
    if (!row) {
        return false;
    }
    row->SetFixedHeight(kRowHeight);
    controls_->actionList->AddAt(row, index);
    FillRow(index, kMouseImage);
    return true;
}

// The insertion point in insert mode, else the last row, selected and in view.
void CWirelessMacroUI::ShowActionListEnd() {
    ui::CListUI* list = controls_->actionList;
    if (bInsertMode_) {
        // InsertAction has already moved iInsertIndex_ past the new action, so its row is one
        // before: after an insertion at 3 the index is 4 and row 3 is selected. OnTimer scrolls to
        // it later.
        list->SelectItem(iInsertIndex_ - 1);
        GetManager()->SetTimer(this, kScrollTimer, kScrollMs);
        return;
    }
    list->SelectItem(list->GetCount() - 1);
    list->ScrollToEnd();
}

// The row's texts and icons; the last row always shows delay 0.
void CWirelessMacroUI::FillRow(int index, const QString& mouseImage) {
    ui::CControlUI* row = controls_->actionList ? controls_->actionList->GetItemAt(index) : nullptr;
    if (!row || !workingCopy_.Holds(index)) {
        return;
    }
    const MacroAction& action = workingCopy_.At(index);
    if (ui::CControlUI* key = RowPart(row, "key")) {
        key->SetText(KeyTextId(action.key));
        key->SetBkImage(IsMouseKey(action.key) ? mouseImage : kKeyImage);
    }
    if (ui::CControlUI* direction = RowPart(row, "action")) {
        const bool press = action.direction == kMacroPress;
        direction->SetText(press ? QStringLiteral("key_down_action")
                                 : QStringLiteral("key_up_action"));
        direction->SetBkImage(press ? kPressImage : kReleaseImage);
    }
    ShowRowDelay(index);
}

void CWirelessMacroUI::ShowRowDelay(int index) {
    ui::CControlUI* row = controls_->actionList ? controls_->actionList->GetItemAt(index) : nullptr;
    ui::CControlUI* delay = RowPart(row, "delay");
    if (!delay || !workingCopy_.Holds(index)) {
        return;
    }
    // The 0 is for display; the stored delay stays in the copy. Being last goes by the copy's
    // count, not the list's, so it is right even while a rebuild is still adding rows.
    const bool last = index == workingCopy_.Count() - 1;
    delay->SetText(last ? QStringLiteral("0") : QString::number(workingCopy_.At(index).delay));
}

void CWirelessMacroUI::MoveAction(int step) {
    ui::CListUI* list = controls_->actionList;
    const int from = list ? list->GetCurSel() : iActionIndex_;
    const int to = from + step;
    // The rows stay in place and are filled anew. Moving row 2 up swaps actions 2 and 1, refills
    // both rows and selects row 1; selecting comes last, so an open editor reads the swapped copy.
    if (from < 0 || !workingCopy_.Swap(from, to)) {
        return;
    }
    SetModified(true);
    FillRow(from, kMovedMouseImage);
    FillRow(to, kMovedMouseImage);
    if (list) {
        list->SelectItem(to);
    }
}

void CWirelessMacroUI::DeleteAction() {
    const int index = iActionIndex_;
    if (!workingCopy_.Erase(index)) {
        return;
    }
    ui::CListUI* list = controls_->actionList;
    if (list) {
        list->RemoveAt(index);
    }
    const int count = workingCopy_.Count();
    if (count == 0) {
        iActionIndex_ = -1;
    } else if (index >= count) {
        // The row that is now the last shows delay 0, as every last row does.
        ShowRowDelay(count - 1);
    }
    // The selection keeps its number, which is now the following action, or steps back at the end:
    // of three actions, deleting 0 selects 0 and deleting 2 selects 1. OnItemSelect then sets
    // iActionIndex_.
    if (list && count > 0) {
        list->SelectItem(index >= count ? count - 1 : index);
    }
    SetModified(true);
}

void CWirelessMacroUI::ClearActions() {
    if (!pCurMacro_) {
        return;
    }
    // pCurMacro_ keeps its actions until SaveMacro, so Cancel can load them back. The insertion
    // state is reset before the rebuild, because ShowActionListEnd would otherwise select by the
    // old iInsertIndex_.
    workingCopy_.Clear();
    bInsertMode_ = false;
    iInsertIndex_ = -1;
    iActionIndex_ = -1;
    iNextActionIndex_ = -1;
    SetModified(true);
    RebuildActionList();
}

bool CWirelessMacroUI::InsertAction(const MacroAction& action) {
    if (!workingCopy_.Insert(iInsertIndex_, action)) {
        return false;
    }
    // Both indices step on so that the next action lands behind this one. An iInsertIndex_ of -1
    // means append and must stay: counted up to 0, it would send the next action to the front.
    ++iActionIndex_;
    if (iInsertIndex_ != -1) {
        ++iInsertIndex_;
    }
    return true;
}

void CWirelessMacroUI::InsertMousePair(std::uint8_t key) {
    // Room for both is checked first, so that a press is not stored without its release.
    if (!pCurMacro_ || workingCopy_.Count() + 2 > kMaxMacroActions) {
        return;
    }
    // With action 2 selected, the press goes to 3 and the release to 4, iInsertIndex_ ends at 5
    // and the rebuild selects row 4. With none selected, -1 gives 0, the front.
    iInsertIndex_ = iActionIndex_ + 1;
    bInsertMode_ = true;
    const std::uint16_t delay =
        iDelayMode_ == DelayMode::Default ? DefaultDelayEditValue() : MacroRecorder::kNoDelay;
    InsertAction({key, kMacroPress, delay});
    InsertAction({key, kMacroRelease, delay});
    RebuildActionList();
    SetModified(true);
    // Cleared after the rebuild, which needs it to select the release row. iInsertIndex_ keeps its
    // value, as OnTimer still reads it.
    bInsertMode_ = false;
}

void CWirelessMacroUI::OnActionEditCheck(bool checked) {
    bEditCheck_ = checked;
    if (iActionIndex_ < 0) {
        bEditCheck_ = false;
        if (controls_->actionEditCheck) {
            controls_->actionEditCheck->SetCheck(false);
        }
        return;
    }
    SetModified(true);
    ShowActionEditor(bEditCheck_);
}

void CWirelessMacroUI::ShowActionEditor(bool shown) {
    Controls& c = *controls_;
    if (!shown || !workingCopy_.Holds(iActionIndex_)) {
        if (c.editorTab) {
            c.editorTab->SelectItem(kNoEditor);
        }
        return;
    }
    const MacroAction& action = workingCopy_.At(iActionIndex_);
    const bool mouse = IsMouseKey(action.key);
    if (c.editorTab) {
        c.editorTab->SelectItem(mouse ? kMouseEditor : kKeyEditor);
    }
    if (mouse && c.mouseActionCombo) {
        // The two false arguments, as in RebuildMacroList, keep this to display; an "itemselect"
        // from here would lead to SetMouseActionKey.
        c.mouseActionCombo->SelectItem(ComboItemOf(action.key), false, false);
    }
    if (!mouse && c.actionEdit) {
        c.actionEdit->SetText(LanguageText(KeyTextId(action.key)));
    }
    ui::CEditUI* delayEdit = mouse ? c.mouseDelayEdit : c.delayEdit;
    if (!delayEdit) {
        return;
    }
    const bool last = iActionIndex_ == workingCopy_.Count() - 1;
    delayEdit->SetText(last ? QStringLiteral("0") : QString::number(action.delay));
    // The last action has no delay: the field still takes the focus and says so.
    delayEdit->SetReadOnly(last);
    QWidget* field = delayEdit->GetWidget();
    field->setProperty("fixed", last);
    field->setAccessibleDescription(last ? LanguageText(QStringLiteral("last_delay_text"))
                                         : QString());
    field->setToolTip(field->accessibleDescription());
    // Qt does not apply style sheet rules again when a dynamic property changes; polishing makes
    // those on "fixed" take effect.
    field->style()->polish(field);
}

void CWirelessMacroUI::StoreEditedDelay(ui::CEditUI* edit, bool showCorrected) {
    const std::uint16_t delay = EditedDelay(edit->GetText());
    // The last action is left out: its field shows 0, which EditedDelay would turn into 5. Of
    // three actions, 0 and 1 can be stored, 2 cannot.
    if (iActionIndex_ >= 0 && iActionIndex_ < workingCopy_.Count() - 1) {
        workingCopy_.At(iActionIndex_).delay = delay;
        ShowRowDelay(iActionIndex_);
    }
    if (showCorrected) {
        edit->SetText(QString::number(delay));
    }
}

void CWirelessMacroUI::SetMouseActionKey(int item) {
    if (item >= 0 && item < static_cast<int>(std::size(kComboKeys))) {
        SetActionKey(iActionIndex_, kComboKeys[item]);
    }
}

// Changes the key of an action and the name its row shows; the icon stays.
void CWirelessMacroUI::SetActionKey(int index, std::uint8_t key) {
    if (!workingCopy_.Holds(index)) {
        return;
    }
    workingCopy_.At(index).key = key;
    ui::CControlUI* row = controls_->actionList ? controls_->actionList->GetItemAt(index) : nullptr;
    if (ui::CControlUI* label = RowPart(row, "key")) {
        label->SetText(KeyTextId(key));
    }
}

void CWirelessMacroUI::OnActionKeyCaptured(std::uintptr_t code) {
    // Keys reach TakeActionKey from the KeyBox set up in FindControls and from here. Where a
    // KeyBox exists, it decides whether this code counts.
    if (!controls_->actionKeyBox || controls_->actionKeyBox->TakesHookKey()) {
        TakeActionKey(code);
    }
}

void CWirelessMacroUI::TakeActionKey(std::uintptr_t code) {
    const std::uint8_t usage = KeyOfVirtualKey(code, keyboard::CurrentKeyboardLayout());
    if (controls_->actionEdit) {
        controls_->actionEdit->SetText(LanguageText(KeyTextId(usage)));
    }
    SetActionKey(iActionIndex_, usage);
}

} // namespace mirab::pages
