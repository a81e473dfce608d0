#pragma once

#include "ControlInput.h"
#include "PageContracts.h"

#include "model/ButtonEntry.h"
#include "model/FunctionTable.h"
#include "ui/ButtonsUI.h"
#include "ui/ComboUI.h"
#include "ui/ContainerUI.h"
#include "ui/EditUI.h"
#include "ui/Notify.h"

#include <QPointer>

#include <array>
#include <cstdint>

namespace mirab::pages {

// The button page: one control per button of the current profile shows its function;
// selecting one opens the function panel, where a group and a function of it are chosen
// on a working copy of the button's entry. Apply stores the copy and asks for the buttons
// to be sent; Cancel drops it. Built from "wirelessbuttonpage.xml".
class CWirelessButtonUI : public ui::CContainerUI, public ui::INotifyUI, public IButtonPage {
    Q_OBJECT

public:
    static constexpr int kMacroItemHeight = 25;
    static constexpr int kMaxRepeatCount = 255;

    CWirelessButtonUI() = default;
    ~CWirelessButtonUI() override;

    QString GetClass() const override { return QStringLiteral("WirelessButtonUI"); }
    void* GetInterface(const QString& name) override;
    void DoInit() override;
    void Notify(ui::TNotifyUI& msg) override;

    // IButtonPage
    void SetLinks(const PageLinks& links) override;
    void RefreshButton(int index) override;
    void RefreshMacroCombo() override;
    void CancelSelection() override;
    void OnButtonKeyCaptured(std::uintptr_t code) override;
    int iSelButton() const override { return iSelButton_; }

    // The working copy of the button being edited.
    const ButtonEntry& workEntry() const { return workEntry_; }

private:
    struct ButtonControls {
        QPointer<ui::COptionUI> button;
        QPointer<ui::CControlUI> marker;
    };

    void FindControls();
    void SetUpPictures(QWidget* content);
    int ButtonIndexOf(const ui::CControlUI* sender) const;
    // The combo of a group (mouse, DPI, profile, multimedia, system, shortcut), or none.
    ui::CComboUI* GroupCombo(int group) const;
    int GroupOfCombo(const ui::CControlUI* sender) const;

    void SelectButton(int index);
    void RefuseLastLeftClick(int index);
    void StartEditing(int index);
    void ShowStoredFunction(int group, FunctionCode code);
    void ChangeFunctionGroup(int group);
    void ChangeToComboGroup(int group);
    void ChangeToKeyboard();
    void ChooseKeyboardGroup();
    void ChangeToMacro();
    void ShowApplyState();
    void OnItemSelect(ui::CComboUI* combo, int item);
    bool PickMacro(int item);
    int StoredMacroItem() const;
    void CommitRepeatCount();
    void ApplyButton();

    // Clears the routing bytes and sets the button-key flag; the hook gets the window.
    void StartKeyCapture(bool enable);
    void StopKeyCapture();
    void ShowKeyCaptureHint(bool anywhere);
    bool WaitsForKey() const;
    bool PanelHasFocus() const;
    // The key of a virtual-key code becomes the working copy's key while a button is
    // edited.
    void TakeKey(std::uintptr_t code);
    void ShowKey(std::uint8_t usage);
    void ShowFunctionPanel(bool shown);
    void ShowRepeatRow(bool shown);
    void SetRepeatText(std::int32_t count);
    void ShowMarker(int index, bool shown);
    static void SelectFresh(ui::CComboUI* combo, int item);
    void ShowTooltipOfText(ui::CComboUI* combo);
    void Elide(int index);
    ButtonEntry StoredEntry(int index) const;
    int CountLeftClickButtons() const;

    PageLinks links_;
    int iSelButton_ = -1;
    ButtonEntry workEntry_{};
    std::array<std::uint8_t, kButtonCount> bMarkerPinned_{};
    bool capturingKeys_ = false;

    std::array<ButtonControls, kButtonCount> buttons_;
    QPointer<ui::CControlUI> functionPanel_;
    QPointer<ui::CControlUI> idleHint_; // not required by the page
    QPointer<ui::CComboUI> typeCombo_;
    QPointer<ui::CTabLayoutUI> typeTab_;
    std::array<QPointer<ui::CComboUI>, 9> groupCombos_; // by group; none where no combo
    QPointer<ui::CEditUI> keyEdit_;
    QPointer<KeyBox> keyBox_; // the key edit's capture of typed keys
    QPointer<ui::CComboUI> macroCombo_;
    QPointer<ui::CComboUI> runModeCombo_;
    QPointer<ui::CControlUI> repeatRow_;
    QPointer<ui::CEditUI> repeatEdit_;
    QPointer<ui::CControlUI> applyButton_;
    QPointer<ui::CControlUI> cancelButton_;
};

} // namespace mirab::pages
