#pragma once

#include "AutoDeleteWnd.h"

#include "model/Backups.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mirab::ui {
class CControlUI;
class CListUI;
} // namespace mirab::ui

namespace mirab::dialogs {

// The modal list of the settings' backups, newest first, as `mirabctl backups` lists them:
// "restore_btn" closes it with 1 and the chosen backup's name, "cancel_btn" with 0. The
// caller puts the backup back.
class CRestoreWnd : public CAutoDeleteWnd {
public:
    CRestoreWnd() : CAutoDeleteWnd(0) {}

    QString GetWindowClassName() const override { return QStringLiteral("RestoreWnd"); }
    QString GetSkinFile() override { return QStringLiteral("restore.xml"); }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;

    std::filesystem::path settingsFolder; // set before Create; empty: SettingsFolder()
    std::string chosenBackup;             // the name, once confirmed

private:
    void ShowChoice();

    std::vector<BackupInfo> backups_; // newest first, as listed
    ui::CListUI* list_ = nullptr;
    ui::CControlUI* restoreButton_ = nullptr;
    ui::CControlUI* cancelButton_ = nullptr;
};

// One backup as the list shows it: time, reason in words, the profile that was current.
QString BackupRowText(const BackupInfo& backup, const std::function<QString(const QString&)>& text);

} // namespace mirab::dialogs
