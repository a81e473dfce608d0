#include "WirelessButtonUI.h"

#include "PageContent.h"

#include "ButtonFunctionGroups.h"
#include "SvgPicture.h"

#include "dialogs/MsgWnd.h"
#include "model/DisplayText.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"

#include <QAbstractButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace mirab::pages {

namespace {

constexpr FunctionCode kLeftClick = 1;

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
    if (functionPanel_) {
        OnEscape(functionPanel_->GetWidget(), [this] { CancelSelection(); });
    }
    // The keyboard shows a button's marker as hovering does.
    for (int i = 0; i < kButtonCount; ++i) {
        if (ui::COptionUI* button = buttons_[static_cast<std::size_t>(i)].button) {
            OnFocusChange(button->GetWidget(), [this, i](bool in) {
                if (in || bMarkerPinned_[static_cast<std::size_t>(i)] != 1) {
                    ShowMarker(i, in);
                }
            });
        }
    }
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
    } else if (type == QStringLiteral("killfocus") || type == QStringLiteral("return")) {
        if (msg.pSender == repeatEdit_.data()) {
            CommitRepeatCount();
        } else if (msg.pSender == typeCombo_.data()) {
            ChooseKeyboardGroup();
        }
    } else if (type == QStringLiteral("setfocus") && msg.pSender == keyEdit_.data()) {
        ChooseKeyboardGroup();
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

void CWirelessButtonUI::ShowMarker(int index, bool shown) {
    if (ui::CControlUI* marker = buttons_[static_cast<std::size_t>(index)].marker) {
        marker->SetVisible(shown);
    }
}

} // namespace mirab::pages
