/*
 * Edits a copy of the automatic profile rules and writes it back to the public rules only on
 * confirm, so that cancel leaves them as they were given. InitWindow takes the copy, finds the
 * controls and then fills them; that order matters because the filling steps use the pointers
 * found. Later edits change edited_ first and then go through ShowRules, which rebuilds the list
 * from it, so a list row is also an index into edited_.rules. Controls that the skin lacks stay
 * null and are checked before most uses.
 */
#include "AutoProfilesWnd.h"

#include "MsgWnd.h"

#include "ui/ButtonsUI.h"
#include "ui/ComboUI.h"
#include "ui/EditUI.h"
#include "ui/ListUI.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace mirab::dialogs {

namespace {

// Gives null both when the skin has no control of that name and when the control is of another
// type, so one null check covers both cases.
template <typename Control> Control* Find(ui::CPaintManagerUI& pm, const char* name) {
    return dynamic_cast<Control*>(pm.FindControl(QString::fromLatin1(name)));
}

// The default combo's first item stays; the rule profile combo has none.
constexpr int kStayItem = 0;

} // namespace

void CAutoProfilesWnd::InitWindow() {
    edited_ = rules;
    FindControls();
    NameControls();
    FillProfileCombo(profileCombo_, false);
    FillProfileCombo(defaultCombo_, true);
    // The stored profile number is used directly as the item index, since the stay item occupies
    // index 0; Confirm reads it back the same way. No stored default selects the stay item.
    if (defaultCombo_) {
        defaultCombo_->SelectItem(rules.defaultProfile ? *rules.defaultProfile : kStayItem, false,
                                  false);
    }
    if (enabledCheck_) {
        enabledCheck_->SetCheck(rules.enabled);
    }
    if (runningCombo_) {
        for (const std::string& name : runningApplications) {
            runningCombo_->AddString(QString::fromStdString(name));
        }
        // With no running applications to offer, the combo is hidden and the name has to be typed.
        runningCombo_->SetVisible(!runningApplications.empty());
    }
    if (ui::CControlUI* unavailable =
            m_pm.FindControl(QStringLiteral("auto_profiles_unavailable"))) {
        unavailable->SetVisible(!available);
    }
    // Row -1 stands for no selection, which is what an empty rule list gets.
    ShowRules(edited_.rules.empty() ? -1 : 0);
    SetDialogButtons(confirmButton_, cancelButton_);
}

void CAutoProfilesWnd::FindControls() {
    confirmButton_ = m_pm.FindControl(QStringLiteral("confirm_btn"));
    cancelButton_ = m_pm.FindControl(QStringLiteral("cancel_btn"));
    addButton_ = m_pm.FindControl(QStringLiteral("auto_profiles_add_btn"));
    removeButton_ = m_pm.FindControl(QStringLiteral("auto_profiles_remove_btn"));
    upButton_ = m_pm.FindControl(QStringLiteral("auto_profiles_up_btn"));
    downButton_ = m_pm.FindControl(QStringLiteral("auto_profiles_down_btn"));
    enabledCheck_ = Find<ui::CCheckBoxUI>(m_pm, "auto_profiles_enabled_check");
    ruleList_ = Find<ui::CListUI>(m_pm, "auto_profiles_rule_list");
    nameEdit_ = Find<ui::CEditUI>(m_pm, "auto_profiles_name_edit");
    runningCombo_ = Find<ui::CComboUI>(m_pm, "auto_profiles_running_combo");
    profileCombo_ = Find<ui::CComboUI>(m_pm, "auto_profiles_profile_combo");
    defaultCombo_ = Find<ui::CComboUI>(m_pm, "auto_profiles_default_combo");
}

// The controls without a text of their own are named for screen readers.
void CAutoProfilesWnd::NameControls() {
    const struct {
        ui::CControlUI* control;
        const char* textId;
    } names[] = {{ruleList_, "auto_profiles_list_text"},
                 {nameEdit_, "auto_profiles_name_text"},
                 {runningCombo_, "auto_profiles_running_text"},
                 {profileCombo_, "auto_profiles_profile_caption_text"},
                 {defaultCombo_, "auto_profiles_default_caption_text"}};
    for (const auto& name : names) {
        if (name.control) {
            name.control->GetWidget()->setAccessibleName(
                m_pm.GetText(QString::fromLatin1(name.textId)));
        }
    }
    if (auto* edit = nameEdit_ ? qobject_cast<QLineEdit*>(nameEdit_->GetWidget()) : nullptr) {
        edit->setPlaceholderText(m_pm.GetText(QStringLiteral("auto_profiles_name_text")));
    }
    if (auto* combo =
            runningCombo_ ? qobject_cast<QComboBox*>(runningCombo_->GetWidget()) : nullptr) {
        combo->setPlaceholderText(m_pm.GetText(QStringLiteral("auto_profiles_running_text")));
    }
}

// Adds one item per rule profile in ascending order, so without the stay item an index is the
// profile number minus kFirstRuleProfile. With it, each profile moves down by one. Code that turns
// an index into a profile relies on this order.
void CAutoProfilesWnd::FillProfileCombo(ui::CComboUI* combo, bool withStay) {
    if (!combo) {
        return;
    }
    if (withStay) {
        combo->AddString(QStringLiteral("auto_profiles_stay_text"), true);
    }
    const QString profile = m_pm.GetText(QStringLiteral("profile_text"));
    for (int n = kFirstRuleProfile; n <= kLastRuleProfile; ++n) {
        combo->AddString(QStringLiteral("%1 %2").arg(profile).arg(n));
    }
}

// Returns -1 when there is no list, no selection or a row beyond the rules, so callers need only
// test for a negative value before indexing edited_.rules.
int CAutoProfilesWnd::Selected() const {
    const int row = ruleList_ ? ruleList_->GetCurSel() : -1;
    return row >= 0 && row < static_cast<int>(edited_.rules.size()) ? row : -1;
}

// Rebuilds the whole list from edited_ and then selects the given row. ShowSelectedRule is called
// directly, so the buttons and the profile combo follow the new selection without waiting for a
// notification.
void CAutoProfilesWnd::ShowRules(int select) {
    if (!ruleList_) {
        return;
    }
    ruleList_->RemoveAll();
    const QString format = m_pm.GetText(QStringLiteral("auto_profiles_rule_text"));
    for (const AutoProfileRule& rule : edited_.rules) {
        ruleList_->AddLabel(format.arg(QString::fromStdString(rule.application)).arg(rule.profile));
    }
    ruleList_->SelectItem(select, false, false);
    ShowSelectedRule();
}

// Without a selected rule the remove and move buttons are disabled, and the profile combo keeps
// its last choice, which AddRule then uses for a new rule.
void CAutoProfilesWnd::ShowSelectedRule() {
    const int row = Selected();
    for (ui::CControlUI* control : {removeButton_, upButton_, downButton_}) {
        if (control) {
            control->SetEnabled(row >= 0);
        }
    }
    if (profileCombo_ && row >= 0) {
        profileCombo_->SelectItem(edited_.rules[row].profile - kFirstRuleProfile, false, false);
    }
}

void CAutoProfilesWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == QStringLiteral("click")) {
        OnClick(msg);
    } else if (msg.sType == QStringLiteral("itemselect")) {
        OnItemSelect(msg);
    }
}

void CAutoProfilesWnd::OnItemSelect(ui::TNotifyUI& msg) {
    if (msg.pSender == ruleList_) {
        ShowSelectedRule();
        return;
    }
    // Picking a running application only copies its name into the edit box; the rule is added by
    // the add button or by confirming.
    if (msg.pSender == runningCombo_ && nameEdit_) {
        nameEdit_->SetText(runningCombo_->GetText());
        nameEdit_->SetFocus();
        return;
    }
    const int row = Selected();
    if (msg.pSender == profileCombo_ && row >= 0) {
        // The message's wParam is the chosen item's index, so item 0 becomes kFirstRuleProfile.
        // The list is then rebuilt with the same row selected, because the row's text includes the
        // profile.
        edited_.rules[row].profile = static_cast<int>(msg.wParam) + kFirstRuleProfile;
        ShowRules(row);
    }
}

void CAutoProfilesWnd::OnClick(ui::TNotifyUI& msg) {
    // A button missing from the skin is a null pointer, which would compare equal to a null
    // sender.
    if (!msg.pSender) {
        return;
    }
    if (msg.pSender == confirmButton_) {
        Confirm();
    } else if (msg.pSender == cancelButton_) {
        Close(0);
    } else if (msg.pSender == addButton_) {
        AddRule();
    } else if (msg.pSender == removeButton_) {
        RemoveRule();
    } else if (msg.pSender == upButton_) {
        MoveRule(-1);
    } else if (msg.pSender == downButton_) {
        MoveRule(1);
    }
}

// A name typed but not added yet goes in too (Enter in the name box lands here): it is
// what the user wants kept.
void CAutoProfilesWnd::Confirm() {
    // If the pending name is refused, AddRule has already shown the message and the window stays
    // open with the text still in the box.
    if (nameEdit_ && !nameEdit_->GetText().trimmed().isEmpty() && !AddRule()) {
        return;
    }
    // A skin without the check box leaves the rules enabled.
    edited_.enabled = !enabledCheck_ || enabledCheck_->GetCheck();
    const int item = defaultCombo_ ? defaultCombo_->GetCurSel() : kStayItem;
    // Item 3 stores profile 3, while item 0 or -1 (nothing selected) stores no default.
    edited_.defaultProfile = item > kStayItem ? std::optional<int>(item) : std::nullopt;
    rules = edited_;
    Close(1);
}

// A new application goes to the end with the profile the combo shows.
bool CAutoProfilesWnd::AddRule() {
    const std::string name = nameEdit_ ? nameEdit_->GetText().trimmed().toStdString() : "";
    // The name is checked after trimming, so surrounding spaces neither fail the check nor get
    // stored.
    if (!IsRuleName(name)) {
        ShowMessage(this, QStringLiteral("warning_title_text"),
                    QStringLiteral("auto_profiles_bad_name_text"));
        return false;
    }
    const int item = profileCombo_ ? profileCombo_->GetCurSel() : -1;
    // With nothing selected in the combo, the rule gets the first profile.
    edited_.rules.push_back({name, item < 0 ? kFirstRuleProfile : item + kFirstRuleProfile});
    nameEdit_->SetText(QString());
    ShowRules(static_cast<int>(edited_.rules.size()) - 1);
    return true;
}

// Swaps the selected rule with its neighbour, by being -1 for up and 1 for down, and keeps the
// moved rule selected. At either end nothing happens: with three rules, moving row 2 down gives 3,
// which is out of range.
void CAutoProfilesWnd::MoveRule(int by) {
    const int row = Selected();
    const int to = row + by;
    // The test of row itself is needed too: with no selection, -1 + 1 gives 0, which would pass as
    // a target.
    if (row < 0 || to < 0 || to >= static_cast<int>(edited_.rules.size())) {
        return;
    }
    std::swap(edited_.rules[row], edited_.rules[to]);
    ShowRules(to);
}

void CAutoProfilesWnd::RemoveRule() {
    const int row = Selected();
    if (row < 0) {
        return;
    }
    edited_.rules.erase(edited_.rules.begin() + row);
    const int count = static_cast<int>(edited_.rules.size());
    // The rule that moves into the gap is selected, or the new last one if the end was removed.
    // Removing row 2 of three selects row 1; removing the sole rule gives -1, no selection.
    ShowRules(row < count ? row : count - 1);
}

} // namespace mirab::dialogs
