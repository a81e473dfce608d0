#pragma once

#include "ControlInput.h"
#include "MacroPageGuard.h"
#include "WirelessMacroUI.h"

#include "ui/ButtonsUI.h"
#include "ui/ComboUI.h"
#include "ui/ContainerUI.h"
#include "ui/EditUI.h"
#include "ui/ListUI.h"

#include <QPointer>

#include <array>

namespace mirab::pages {

// The page's controls, looked up once by name; a missing one reads as none.
struct CWirelessMacroUI::Controls {
    QPointer<ui::CListUI> macroList;
    QPointer<ui::CEditUI> nameEdit;
    QPointer<ui::CControlUI> addButton;
    QPointer<ui::CControlUI> deleteButton;
    QPointer<ui::CCheckBoxUI> insertMouseCheck;
    QPointer<ui::CCheckBoxUI> recordCheck;
    QPointer<ui::CControlUI> recordCount; // how many actions the recording has used
    QPointer<ui::CListUI> actionList;
    std::array<QPointer<ui::CControlUI>, 3> delayModeButtons; // recorded, default, none
    QPointer<ui::CEditUI> defaultDelayEdit;
    QPointer<ui::CControlUI> upButton;
    QPointer<ui::CControlUI> downButton;
    QPointer<ui::CControlUI> deleteActionButton;
    QPointer<ui::CControlUI> clearButton;
    QPointer<ui::CCheckBoxUI> actionEditCheck;
    QPointer<ui::CEditUI> actionEdit;
    QPointer<KeyBox> actionKeyBox; // the action edit's key capture
    QPointer<ui::CEditUI> delayEdit;
    QPointer<ui::CTabLayoutUI> editorTab;
    QPointer<ui::CComboUI> mouseActionCombo;
    QPointer<ui::CEditUI> mouseDelayEdit;
    QPointer<ui::CControlUI> importButton;
    QPointer<ui::CControlUI> exportButton;
    QPointer<ui::CControlUI> nameTab;
    QPointer<ui::CControlUI> mouseEventTab;
    std::array<QPointer<ui::CControlUI>, 5> mouseKeyButtons;
    QPointer<ui::CControlUI> saveStrip;
    QPointer<ui::CControlUI> exportImportStrip;
    QPointer<ui::CControlUI> saveButton;
    QPointer<ui::CControlUI> cancelButton;
    QPointer<MacroPageGuard> guard;
};

// Editor tab pages.
inline constexpr int kNoEditor = 0;
inline constexpr int kKeyEditor = 1;
inline constexpr int kMouseEditor = 2;

// The language text of the key's name ("" for a key without one).
QString KeyTextId(std::uint8_t key);
bool IsMouseKey(std::uint8_t key);
QString MacroNameText(const MacroRecord& macro);

} // namespace mirab::pages
