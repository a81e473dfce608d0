// The controller's profile exchange: export and import of the current profile as a file,
// and the reset of all five to the factory defaults; import and reset keep a backup first,
// which "Undo" puts back for a while.
#include "WirelessPage.h"

#include "AppMessages.h"
#include "SideBarText.h"

#include "dialogs/MsgWnd.h"
#include "model/BackupContents.h"
#include "model/FactoryDefaults.h"
#include "model/ProfileFile.h"
#include "ui/ButtonsUI.h"
#include "ui/FileDialog.h"
#include "ui/PaintManager.h"
#include "ui/WindowImplBase.h"

namespace mirab::app {

// Opens where the user last chose a file (or at home) and proposes the profile's name.
QString CWirelessPage::ChooseProfileFile(bool save) {
    const QString suffix = QStringLiteral("pro");
    const int number = settings_.Lock()->CurrentIndex() + 1;
    const QString profile = window_->GetPaintManager().GetText(QStringLiteral("profile_text"));
    const QString name =
        save ? ui::FileNameFor(QStringLiteral("%1 %2").arg(profile).arg(number), suffix)
             : QString();
    if (chooseFile_) {
        return chooseFile_(save, ui::ProposedPath(name));
    }
    // The suffix goes on before the dialog asks about overwriting, not after.
    return ui::ChooseFile(
        window_, {save, QString(), QStringLiteral("Profile file (*.pro *.PRO)"), suffix}, name);
}

void CWirelessPage::Warn(const QString& messageId) {
    dialogs::ShowMessage(window_, QStringLiteral("warning_title_text"), messageId);
}

void CWirelessPage::ExportProfile() {
    const QString file = ChooseProfileFile(true);
    if (file.isEmpty()) {
        return;
    }
    if (!ExportProfileFile(file.toStdString())) {
        Warn(QStringLiteral("profile_write_failed_text"));
    } else if (sideBarText_) {
        sideBarText_->Flash(QStringLiteral("export_done_text"));
    }
}

bool CWirelessPage::ExportProfileFile(const std::filesystem::path& file) {
    const ProfileRecord profile = settings_.Snapshot()->Current();
    return WriteProfileFile(file, profile);
}

void CWirelessPage::ImportProfile() {
    const QString file = ChooseProfileFile(false);
    if (file.isEmpty()) {
        return;
    }
    switch (ImportProfileFile(file.toStdString())) {
    case ProfileFileResult::Unreadable:
        Warn(QStringLiteral("profile_unreadable_text"));
        return;
    case ProfileFileResult::WrongSize:
        Warn(QStringLiteral("profile_invalid_text"));
        return;
    case ProfileFileResult::Ok:
        return;
    }
}

// Undo is offered whichever way the import came (the window or the session bus).
ProfileFileResult CWirelessPage::ImportProfileFile(const std::filesystem::path& file) {
    auto imported = std::make_unique<ProfileRecord>();
    const ProfileFileResult result = ReadProfileFile(file, *imported);
    if (result != ProfileFileResult::Ok) {
        return result;
    }
    const std::optional<std::string> backup = KeepBackupForUndo("import");
    const int taken = macroLibrary_ ? TakeImportedMacros(*imported, *macroLibrary_) : 0;
    settings_.Lock()->Current() = *imported;
    if (taken > 0) {
        SaveMacroLibrary(*macroLibrary_);
        ShowMacroLibrary();
    }
    RefreshPages();
    PostApply(kProfileAndButtons);
    OfferUndo(backup, QStringLiteral("import_done_text"));
    return result;
}

void CWirelessPage::ShowMacroLibrary() {
    if (auto* page = ButtonPage()) {
        page->RefreshMacroCombo();
    }
    if (auto* page = MacroPage()) {
        page->RebuildMacroList();
    }
}

void CWirelessPage::ResetProfiles() {
    const std::optional<std::string> backup = KeepBackupForUndo("reset");
    ApplyFactoryDefaults(*settings_.Lock());
    if (profileButtons_[0]) {
        profileButtons_[0]->Selected(true, false);
    }
    RefreshPages(); // which also ends a button edit
    PostApply(kAllProfiles);
    ProfileChanged();
    OfferUndo(backup, QStringLiteral("reset_done_text"));
}

} // namespace mirab::app
