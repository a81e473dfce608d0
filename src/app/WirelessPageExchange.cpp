// The controller's profile exchange: export and import of the current profile as a file,
// and the reset of all five to the factory defaults; import and reset keep a backup first.
#include "WirelessPage.h"

#include "AppMessages.h"

#include "dialogs/MsgWnd.h"
#include "model/Backups.h"
#include "model/DataPaths.h"
#include "model/FactoryDefaults.h"
#include "model/ProfileFile.h"
#include "ui/ButtonsUI.h"
#include "ui/FileDialog.h"

namespace mirab::app {

namespace {

// A chooser that has been set replaces the dialog altogether; an empty answer means cancelled in
// both cases.
QString ChooseWith(const CWirelessPage::FileChooser& chooser, ui::WindowImplBase* owner, bool save,
                   const QString& folder) {
    if (chooser) {
        return chooser(save, folder);
    }
    // The suffix goes on before the dialog asks about overwriting, not after.
    return ui::ChooseFile(
        owner, {save, folder, QStringLiteral("Profile Flie (*.pro *.PRO)"), QStringLiteral("pro")});
}

} // namespace

QString CWirelessPage::ProfileFolder() const {
    return QString::fromStdString((DataFolder() / "ms_1").string());
}

void CWirelessPage::Warn(const QString& messageId) {
    dialogs::ShowMessage(window_, QStringLiteral("warning_title_text"), messageId);
}

void CWirelessPage::ExportProfile() {
    const QString file = ChooseWith(chooseFile_, window_, true, ProfileFolder());
    // A cancelled choice is no failure and gives no warning. The warning belongs here, not in
    // ExportProfileFile, whose other callers get the result alone.
    if (!file.isEmpty() && !ExportProfileFile(file.toStdString())) {
        Warn(QStringLiteral("profile_write_failed_text"));
    }
}

bool CWirelessPage::ExportProfileFile(const std::filesystem::path& file) {
    // A copy of the record, so the settings may change while the file is being written.
    const ProfileRecord profile = settings_.Snapshot()->Current();
    return WriteProfileFile(file, profile);
}

void CWirelessPage::ImportProfile() {
    const QString file = ChooseWith(chooseFile_, window_, false, ProfileFolder());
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

ProfileFileResult CWirelessPage::ImportProfileFile(const std::filesystem::path& file) {
    // Read into a record of its own: a file that is unreadable or of the wrong size leaves
    // settings, macros and backups as they were.
    auto imported = std::make_unique<ProfileRecord>();
    const ProfileFileResult result = ReadProfileFile(file, *imported);
    if (result != ProfileFileResult::Ok) {
        return result;
    }
    // Kept only once the file has proved readable, and before the macros or the settings change,
    // so that it holds the state before the import.
    KeepBackup("import");
    const int taken = macroLibrary_ ? TakeImportedMacros(*imported, *macroLibrary_) : 0;
    settings_.Lock()->Current() = *imported;
    // With no library set, or nothing taken from the file, the library is not saved and the macro
    // lists stay. A page not built yet is passed over, as it reads the settings when it is built.
    if (taken > 0) {
        SaveMacroLibrary(*macroLibrary_);
        if (auto* page = ButtonPage()) {
            page->RefreshMacroCombo();
        }
        if (auto* page = MacroPage()) {
            page->RebuildMacroList();
        }
    }
    RefreshPages();
    PostApply(kProfileAndButtons);
    return result;
}

// The backup comes before the defaults overwrite all profiles. This path goes through neither
// SwitchProfile nor SelectProfileButton, so it marks the first button and calls the profile
// listener itself, last, when settings and pages already agree.
void CWirelessPage::ResetProfiles() {
    KeepBackup("reset");
    ApplyFactoryDefaults(*settings_.Lock());
    if (profileButtons_[0]) {
        profileButtons_[0]->Selected(true, false);
    }
    RefreshPages(); // which also ends a button edit
    PostApply(kAllProfiles);
    ProfileChanged();
}

} // namespace mirab::app
