// Putting settings back on the page controller: a backup's settings and macros, chosen in
// the restore dialog or by "Undo" after a reset or an import, with the pages refreshed and
// every profile sent; and which link the title badge names.
#include "WirelessPage.h"

#include "AppMessages.h"
#include "SideBarText.h"

#include "model/BackupContents.h"
#include "model/Backups.h"
#include "model/DataPaths.h"

#include <ctime>

namespace mirab::app {

namespace {

void EmptyLibrary(MacroLibrary& library) {
    while (library.Remove(library.Count() - 1)) {
    }
}

} // namespace

void CWirelessPage::RestoreSettings(const std::string& backup) {
    PutBack(backup, QStringLiteral("restore_done_text"));
}

void CWirelessPage::OfferUndo(const std::optional<std::string>& backup, const QString& doneTextId) {
    if (!sideBarText_) {
        return;
    }
    if (!backup) {
        sideBarText_->Flash(doneTextId); // nothing to go back to: the change stands alone
        return;
    }
    sideBarText_->OfferUndo(
        doneTextId, [this, name = *backup] { PutBack(name, QStringLiteral("undo_done_text")); });
}

// The backup's image goes into memory from the backup itself, not from the file it was
// copied to: the worker may be saving its last snapshot over that file meanwhile, and the
// request posted here saves again after it.
void CWirelessPage::PutBack(const std::string& backup, const QString& doneTextId) {
    // The macro page holds a record of the library that is about to be replaced.
    if (pages::IMacroPage* macros = MacroPage(); macros && macros->bModified()) {
        macros->ShowSaveFirstWarning();
        return;
    }
    const std::filesystem::path folder = SettingsFolder();
    auto block = std::make_unique<SettingsBlock>();
    if (!ReadBackupSettings(folder, backup, *block)) {
        Warn(QStringLiteral("restore_damaged_text"));
        return;
    }
    // What is replaced is kept as the window has it, not as the worker last saved it.
    settings_.Save();
    switch (RestoreBackup(folder, backup, std::time(nullptr))) {
    case RestoreResult::Ok:
        break;
    case RestoreResult::Failed:
        Warn(QStringLiteral("restore_failed_text"));
        return;
    case RestoreResult::NotABackup:
    case RestoreResult::Damaged:
        Warn(QStringLiteral("restore_damaged_text"));
        return;
    }
    *settings_.Lock() = *block;
    if (macroLibrary_) {
        EmptyLibrary(*macroLibrary_);
        LoadMacroLibrary(*macroLibrary_);
        ShowMacroLibrary();
    }
    SelectProfileButton(block->CurrentIndex());
    RefreshPages();
    PostApply(kAllProfiles);
    if (sideBarText_) {
        sideBarText_->WithdrawUndo();
        sideBarText_->Flash(doneTextId);
    }
}

QString CWirelessPage::LinkTextId() const {
    const std::string link = ActiveLink();
    return link.empty() ? QStringLiteral("link_none_text")
                        : QStringLiteral("link_%1_text").arg(QString::fromStdString(link));
}

} // namespace mirab::app
