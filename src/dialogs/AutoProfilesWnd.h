#pragma once

#include "AutoDeleteWnd.h"

#include "model/AutoProfileRules.h"

#include <string>
#include <vector>

namespace mirab::ui {
class CCheckBoxUI;
class CComboUI;
class CControlUI;
class CEditUI;
class CListUI;
} // namespace mirab::ui

namespace mirab::dialogs {

// The modal editor of the automatic profiles: the ordered list of applications with the
// profile of each, the profile for other windows and the switch that turns it all off.
// Confirm closes with 1 (rules holds the edit), cancel with 0 (rules as it was given).
class CAutoProfilesWnd : public CAutoDeleteWnd {
public:
    CAutoProfilesWnd() : CAutoDeleteWnd(0) {}

    QString GetWindowClassName() const override { return QStringLiteral("AutoProfilesWnd"); }
    QString GetSkinFile() override { return QStringLiteral("autoprofiles.xml"); }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    void OnClick(ui::TNotifyUI& msg) override;

    AutoProfileRules rules;
    bool available = true; // this desktop tells which window is in front
    std::vector<std::string> runningApplications;

private:
    void FindControls();
    void NameControls();
    void FillProfileCombo(ui::CComboUI* combo, bool withStay);
    void ShowRules(int select);
    void ShowSelectedRule();
    void OnItemSelect(ui::TNotifyUI& msg);
    void Confirm();
    bool AddRule();
    void MoveRule(int by);
    void RemoveRule();
    int Selected() const;

    AutoProfileRules edited_;
    ui::CControlUI* confirmButton_ = nullptr;
    ui::CControlUI* cancelButton_ = nullptr;
    ui::CControlUI* addButton_ = nullptr;
    ui::CControlUI* removeButton_ = nullptr;
    ui::CControlUI* upButton_ = nullptr;
    ui::CControlUI* downButton_ = nullptr;
    ui::CCheckBoxUI* enabledCheck_ = nullptr;
    ui::CListUI* ruleList_ = nullptr;
    ui::CEditUI* nameEdit_ = nullptr;
    ui::CComboUI* runningCombo_ = nullptr;
    ui::CComboUI* profileCombo_ = nullptr;
    ui::CComboUI* defaultCombo_ = nullptr;
};

} // namespace mirab::dialogs
