#include "WirelessButtonUI.h"

#include "PageContent.h"

#include "ButtonFunctionGroups.h"
#include "SvgPicture.h"

#include "device/ApplyRequest.h"
#include "device/DeviceMessages.h"
#include "dialogs/MsgWnd.h"
#include "keyboard/CurrentKeyboardLayout.h"
#include "model/ButtonMacroSync.h"
#include "model/DisplayText.h"
#include "model/FactoryDefaults.h"
#include "model/KeyUsageTable.h"
#include "model/Utf16.h"
#include "ui/DialogBuilder.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <limits>

namespace mirab::pages {

namespace {

constexpr FunctionCode kLeftClick = 1;

QString LanguageText(std::u16string_view id) {
    return ui::CResourceManager::Instance().GetText(
        QString::fromUtf16(id.data(), static_cast<qsizetype>(id.size())));
}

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

template <typename T> T* Find(const ui::CContainerUI& page, const QString& name) {
    return dynamic_cast<T*>(page.FindSubControl(name));
}

} // namespace

CWirelessButtonUI::~CWirelessButtonUI() {
    if (GetManager()) {
        GetManager()->RemoveNotifier(this);
    }
}

void* CWirelessButtonUI::GetInterface(const QString& name) {
    return name == QStringLiteral("WirelessButton") ? this : CContainerUI::GetInterface(name);
}

void CWirelessButtonUI::DoInit() {
    ui::CControlUI* content =
        BuildPageContent(*this, *this, QStringLiteral("wirelessbuttonpage.xml"));
    if (!content) {
        return;
    }
    FindControls();
    SetUpPictures(content->GetWidget());
    connect(&ui::CResourceManager::Instance(), &ui::CResourceManager::languageChanged, this,
            [this] {
                for (int i = 0; i < kButtonCount; ++i) {
                    Elide(i);
                }
            });
}

void CWirelessButtonUI::FindControls() {
    for (int i = 0; i < kButtonCount; ++i) {
        buttons_[static_cast<std::size_t>(i)] = {
            Find<ui::COptionUI>(*this, QStringLiteral("wireless_button%1_btn").arg(i + 1)),
            FindSubControl(QStringLiteral("wireless_key%1_control").arg(i + 1))};
    }
    functionPanel_ = FindSubControl(QStringLiteral("wireless_button_function_hor"));
    idleHint_ = FindSubControl(QStringLiteral("button_page_hint"));
    typeCombo_ = Find<ui::CComboUI>(*this, QStringLiteral("wireless_button_type_combo"));
    typeTab_ = Find<ui::CTabLayoutUI>(*this, QStringLiteral("wireless_button_type_tab_switch"));
    const std::pair<int, const char*> groupCombos[] = {
        {kGroupMouse, "wireless_mouse_type_combo"},
        {kGroupDpi, "wireless_dpi_type_combo"},
        {kGroupProfile, "wireless_profile_type_combo"},
        {kGroupMedia, "wireless_media_type_combo"},
        {kGroupSystem, "wireless_system_type_combo"},
        {kGroupShortcut, "wireless_shortcut_type_combo"},
    };
    for (const auto& [group, name] : groupCombos) {
        groupCombos_[static_cast<std::size_t>(group)] =
            Find<ui::CComboUI>(*this, QString::fromLatin1(name));
    }
    keyEdit_ = Find<ui::CEditUI>(*this, QStringLiteral("wireless_keyboard_type_edit"));
    macroCombo_ = Find<ui::CComboUI>(*this, QStringLiteral("wireless_macro_type_combo"));
    runModeCombo_ = Find<ui::CComboUI>(*this, QStringLiteral("wireless_macro_repeat_mode_combo"));
    repeatRow_ = FindSubControl(QStringLiteral("wireless_loop_times_hor"));
    repeatEdit_ = Find<ui::CEditUI>(*this, QStringLiteral("wireless_loop_times_edit"));
    applyButton_ = FindSubControl(QStringLiteral("wireless_button_apply_btn"));
    cancelButton_ = FindSubControl(QStringLiteral("wireless_button_cancel_btn"));
    if (keyEdit_ && keyEdit_->GetWidget()) {
        keyBox_ = new KeyBox(
            keyEdit_->GetWidget(), [this] { return WaitsForKey(); },
            [this](std::uint32_t code) { TakeKey(code); });
    }
}

// Placeholders of the skin that name an SVG ("svg" property) get it drawn into them.
void CWirelessButtonUI::SetUpPictures(QWidget* content) {
    for (QWidget* holder : content->findChildren<QWidget*>()) {
        const QString file = holder->property("svg").toString();
        if (!file.isEmpty()) {
            AddSvgPicture(holder, ui::CResourceManager::Instance().ResourceFile(file));
        }
    }
}

void CWirelessButtonUI::SetLinks(const PageLinks& links) {
    links_ = links;
}

int CWirelessButtonUI::ButtonIndexOf(const ui::CControlUI* sender) const {
    for (int i = 0; i < kButtonCount; ++i) {
        if (sender && buttons_[static_cast<std::size_t>(i)].button.data() == sender) {
            return i;
        }
    }
    return -1;
}

ui::CComboUI* CWirelessButtonUI::GroupCombo(int group) const {
    return group >= 0 && group < kGroupCount ? groupCombos_[static_cast<std::size_t>(group)].data()
                                             : nullptr;
}

int CWirelessButtonUI::GroupOfCombo(const ui::CControlUI* sender) const {
    for (int g = 0; g < kGroupCount; ++g) {
        if (sender && GroupCombo(g) == sender) {
            return g;
        }
    }
    return -1;
}

void CWirelessButtonUI::Notify(ui::TNotifyUI& msg) {
    if (!IsVisible() || !msg.pSender) {
        return;
    }
    const QString& type = msg.sType;
    if (type == QStringLiteral("click")) {
        if (msg.pSender == applyButton_.data()) {
            ApplyButton();
        } else if (msg.pSender == cancelButton_.data()) {
            CancelSelection();
        }
    } else if (type == QStringLiteral("killfocus")) {
        if (msg.pSender == repeatEdit_.data()) {
            CommitRepeatCount();
        }
    } else if (type == QStringLiteral("itemselect")) {
        if (auto* combo = dynamic_cast<ui::CComboUI*>(msg.pSender)) {
            OnItemSelect(combo, static_cast<int>(msg.wParam));
        }
    } else if (const int index = ButtonIndexOf(msg.pSender); index >= 0) {
        if (type == QStringLiteral("mouseenter")) {
            ShowMarker(index, true);
        } else if (type == QStringLiteral("mouseleave") &&
                   bMarkerPinned_[static_cast<std::size_t>(index)] != 1) {
            ShowMarker(index, false);
        } else if (type == QStringLiteral("selectchanged")) {
            SelectButton(index);
        }
    }
}

ButtonEntry CWirelessButtonUI::StoredEntry(int index) const {
    if (!links_.settings || index < 0 || index >= kButtonCount) {
        return ButtonEntry{};
    }
    return links_.settings->Lock()->Current().buttons[index];
}

int CWirelessButtonUI::CountLeftClickButtons() const {
    if (!links_.settings) {
        return 0;
    }
    const auto block = links_.settings->Lock();
    const auto& buttons = block->Current().buttons;
    return static_cast<int>(
        std::count_if(std::begin(buttons), std::end(buttons),
                      [](const ButtonEntry& e) { return e.functionCode == kLeftClick; }));
}

void CWirelessButtonUI::RefreshButton(int index) {
    if (index < 0 || index >= kButtonCount) {
        return;
    }
    ui::COptionUI* button = buttons_[static_cast<std::size_t>(index)].button;
    if (!button) {
        return;
    }
    const FunctionText t = ButtonFunctionText(StoredEntry(index));
    const QString text = QString::fromStdU16String(t.text);
    button->SetResourceText(t.isTextId);
    button->SetText(text);
    button->SetToolTip(text);
    Elide(index);
}

// The full text stays the control's; the widget shows as much of it as fits.
void CWirelessButtonUI::Elide(int index) {
    ui::COptionUI* control = buttons_[static_cast<std::size_t>(index)].button;
    auto* button = control ? qobject_cast<QAbstractButton*>(control->GetWidget()) : nullptr;
    if (!button) {
        return;
    }
    const QString full = control->IsResourceText()
                             ? ui::CResourceManager::Instance().GetText(control->GetText())
                             : control->GetText();
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    const int width =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    button->setText(button->fontMetrics().elidedText(full, Qt::ElideRight, width));
}

void CWirelessButtonUI::SelectButton(int index) {
    iSelButton_ = index;
    if (CountLeftClickButtons() <= 1 && StoredEntry(index).functionCode == kLeftClick) {
        RefuseLastLeftClick(index);
        return;
    }
    StartEditing(index);
}

// The only left-click button keeps its function: warn, and go back to idle.
void CWirelessButtonUI::RefuseLastLeftClick(int index) {
    const auto i = static_cast<std::size_t>(index);
    bMarkerPinned_[i] = 1;
    dialogs::ShowMessage(GetManager() ? GetManager()->GetWindow() : nullptr,
                         QStringLiteral("warning_title_text"), QStringLiteral("one_click_text"));
    StopKeyCapture();
    ShowFunctionPanel(false);
    ShowMarker(index, false);
    if (buttons_[i].button) {
        buttons_[i].button->Selected(false);
    }
    iSelButton_ = -1;
    bMarkerPinned_[i] = 0;
}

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
    StartKeyCapture(true);
    workEntry_.functionCode = kFunctionKey;
    workEntry_.functionGroup = kGroupKeyboard;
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
    const UsageLookup key = VirtualKeyToUsage(virtualKey, platform::CurrentKeyboardLayout());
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
    if (links_.hookApi) {
        links_.hookApi->installhook(links_.mainWindow ? links_.mainWindow->CHandle() : nullptr);
        if (enable) {
            links_.hookApi->enablehook(1);
        }
    }
    capturingKeys_ = true;
    if (keyBox_) {
        keyBox_->Armed(); // the key that chose the group may still come from the hook
    }
    // So that the next key goes to the box, and Tab goes on from there.
    if (keyEdit_ && keyEdit_->GetWidget() && IsVisible()) {
        keyEdit_->GetWidget()->setFocus(Qt::OtherFocusReason);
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

void CWirelessButtonUI::ShowMarker(int index, bool shown) {
    if (ui::CControlUI* marker = buttons_[static_cast<std::size_t>(index)].marker) {
        marker->SetVisible(shown);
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
