#pragma once

#include "MacroRecorder.h"
#include "MacroWorkingCopy.h"
#include "PageContracts.h"
#include "RecordingSource.h"

#include "ui/ContainerUI.h"
#include "ui/DialogBuilder.h"
#include "ui/Notify.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace mirab::ui {
class CCheckBoxUI;
class CComboUI;
class CEditUI;
class CListUI;
} // namespace mirab::ui

namespace mirab::pages {

// The macro page: the library as a list of names, the selected macro's actions as a
// second list edited on a working copy, recording through the input hook, and single
// macros exchanged as ".macro" files. Unsaved edits put the page in the modified state,
// in which the Save/Cancel strip replaces Import/Export and the macro list is disabled.
class CWirelessMacroUI : public ui::CContainerUI, public ui::INotifyUI, public IMacroPage {
public:
    // Shows the modal message window; 1 means confirmed.
    using MessageAsker = std::function<int(const QString& titleId, const QString& messageId)>;
    // Asks for a macro file to read or write; empty when cancelled.
    using FileChooser = std::function<QString(bool save, const QString& folder)>;

    static constexpr int kScrollTimer = 6;
    static constexpr int kScrollMs = 50;
    static constexpr int kRowHeight = 30;
    static constexpr std::uintptr_t kApplyButtonsCode = 1;

    CWirelessMacroUI();
    ~CWirelessMacroUI() override;

    QString GetClass() const override { return QStringLiteral("WirelessMacro"); }
    void* GetInterface(const QString& name) override;
    void DoInit() override;
    void Notify(ui::TNotifyUI& msg) override;

    // IMacroPage
    void SetLinks(const PageLinks& links) override { links_ = links; }
    void RebuildMacroList() override;
    bool bModified() const override { return bModified_; }
    void ShowSaveFirstWarning() override;
    void OnRecordEvent(std::uintptr_t code, std::intptr_t flag) override;
    void OnActionKeyCaptured(std::uintptr_t code) override;
    void OnPageHiding() override;

    void ImportMacro();
    void ExportMacro();

    // Replacements for the modal windows and the clock, for tests.
    void SetMessageAsker(MessageAsker asker) { ask_ = std::move(asker); }
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetTickSource(MacroRecorder::TickSource ticks) {
        recorder_.SetTickSource(std::move(ticks));
    }

    const MacroRecord* pCurMacro() const { return pCurMacro_; }
    int iMacroIndex() const { return iMacroIndex_; }
    int iActionIndex() const { return iActionIndex_; }
    int iActionCount() const { return workingCopy_.Count(); }
    const MacroWorkingCopy& WorkingCopy() const { return workingCopy_; }
    bool bRecording() const { return bRecording_; }

private:
    struct Controls;

    void FindControls();
    void OnClick(ui::CControlUI* sender);
    void OnClickWhenSaved(ui::CControlUI* sender);
    void OnCheckClick(ui::CControlUI* sender, bool checked);
    void OnItemSelect(ui::CControlUI* sender, int item);
    void OnKillFocus(ui::CControlUI* sender);
    void OnSetFocus(ui::CControlUI* sender);
    void OnMouseOverRecordBox(bool entered);
    void OnTimer(ui::CControlUI* sender, std::uintptr_t id);

    // Macros
    void AddMacro();
    void LoadMacro(int index);
    void RenameMacro();
    void DeleteMacro();
    void SaveMacro();
    void ShowAppendedMacro(const MacroRecord& macro);
    void SyncButtons();
    IButtonPage* ButtonPage() const;
    void RefreshMacroCombo();

    // Actions
    void RebuildActionList();
    void ShowInsertedAction(int index);
    bool AddActionRow(int index);
    void ShowActionListEnd();
    void FillRow(int index, const QString& mouseImage);
    void ShowRowDelay(int index);
    void MoveAction(int step);
    void DeleteAction();
    void ClearActions();
    bool InsertAction(const MacroAction& action);
    void InsertMousePair(std::uint8_t key);
    void ShowActionEditor(bool shown);
    void OnActionEditCheck(bool checked);
    void StoreEditedDelay(ui::CEditUI* edit, bool showCorrected);
    void SetMouseActionKey(int item);
    void SetActionKey(int index, std::uint8_t key);
    // The key of a virtual-key code becomes the selected action's key.
    void TakeActionKey(std::uintptr_t code);

    // Modified state
    void SetModified(bool on);
    void Save();
    void Cancel();

    // Recording
    void OnRecordCheck();
    void StartRecording();
    void StopRecording();
    void ShowRecordCount();
    std::unique_ptr<RecordingSource> OpenRecordingSource();
    void ShowRecordingScope(std::optional<RecordingScope> scope);
    std::uint16_t DefaultDelayEditValue() const;

    // question: Cancel beside OK.
    int Ask(const QString& messageId, bool question = false);
    QString ChooseMacroFile(bool save);
    void PostApply();

    PageLinks links_;
    MessageAsker ask_;
    FileChooser chooseFile_;
    std::unique_ptr<Controls> controls_;
    ui::CDialogBuilder rowBuilder_;
    MacroWorkingCopy workingCopy_;
    MacroRecorder recorder_;
    std::unique_ptr<RecordingSource> recordingSource_; // while recording

    MacroRecord* pCurMacro_ = nullptr;
    int iMacroIndex_ = -1;
    int iActionIndex_ = -1;
    int iNextActionIndex_ = -1;
    int iInsertIndex_ = -1;
    bool bInsertMode_ = false;
    DelayMode iDelayMode_ = DelayMode::Default;
    std::uint16_t wDefaultDelay_ = 10;
    bool bRecording_ = false;
    bool bEditCheck_ = false;
    bool bModified_ = false;
};

} // namespace mirab::pages
