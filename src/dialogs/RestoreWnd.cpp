/*
 * Lists the backups of the settings and hands the name of the chosen one to the caller. InitWindow
 * loads them into backups_ and adds one list row for each in the same order, so a row number is
 * also an index into backups_. Notify relies on that when it looks up the name, and ShowChoice
 * keeps the restore button enabled only while a row is selected.
 */
#include "RestoreWnd.h"

#include "model/DataPaths.h"
#include "ui/ControlUI.h"
#include "ui/ListUI.h"

#include <QWidget>

#include <algorithm>

namespace mirab::dialogs {

namespace {

// Each reason here needs a language text: "daily" is looked up as backup_reason_daily_text.
constexpr const char* kReasons[] = {"reset", "import", "daily", "restore"};

QString ReasonText(const std::string& reason, const std::function<QString(const QString&)>& text) {
    const bool known = std::any_of(std::begin(kReasons), std::end(kReasons),
                                   [&reason](const char* r) { return reason == r; });
    // A reason of a later version is shown as it is named.
    return known ? text(QStringLiteral("backup_reason_%1_text").arg(QString::fromStdString(reason)))
                 : QString::fromStdString(reason);
}

} // namespace

QString BackupRowText(const BackupInfo& backup,
                      const std::function<QString(const QString&)>& text) {
    QString row = QString::fromStdString(backup.time) + QStringLiteral("   ") +
                  ReasonText(backup.reason, text);
    // Profiles are stored from 0 and shown from 1, so 0 reads as profile 1; a negative value
    // leaves the profile out.
    if (backup.currentProfile >= 0) {
        row += QStringLiteral("   %1 %2")
                   .arg(text(QStringLiteral("profile_text")))
                   .arg(backup.currentProfile + 1);
    }
    return row;
}

void CRestoreWnd::InitWindow() {
    list_ = dynamic_cast<ui::CListUI*>(m_pm.FindControl(QStringLiteral("restore_list")));
    restoreButton_ = m_pm.FindControl(QStringLiteral("restore_btn"));
    cancelButton_ = m_pm.FindControl(QStringLiteral("cancel_btn"));
    SetDialogButtons(restoreButton_, cancelButton_);
    backups_ = ListBackups(settingsFolder.empty() ? SettingsFolder() : settingsFolder);
    // Reversed before any row is added, so that the list and backups_ share one order and row 0,
    // selected below, is the newest.
    std::reverse(backups_.begin(), backups_.end());
    if (ui::CControlUI* empty = m_pm.FindControl(QStringLiteral("restore_empty_label"))) {
        empty->SetVisible(backups_.empty());
    }
    if (list_) {
        list_->GetWidget()->setAccessibleName(m_pm.GetText(QStringLiteral("restore_title_text")));
        list_->SetVisible(!backups_.empty());
        const auto text = [this](const QString& id) { return m_pm.GetText(id); };
        for (const BackupInfo& backup : backups_) {
            list_->AddLabel(BackupRowText(backup, text));
        }
        list_->SelectItem(backups_.empty() ? -1 : 0, false, false);
    }
    ShowChoice();
    // An empty list is hidden, so the focus goes to the cancel button instead.
    if (list_ && !backups_.empty()) {
        list_->SetFocus();
    } else if (cancelButton_) {
        cancelButton_->SetFocus();
    }
}

void CRestoreWnd::ShowChoice() {
    if (restoreButton_) {
        restoreButton_->SetEnabled(list_ && list_->GetCurSel() >= 0);
    }
}

void CRestoreWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == QStringLiteral("itemselect") && msg.pSender == list_) {
        ShowChoice();
        return;
    }
    if (msg.sType != QStringLiteral("click") || !msg.pSender) {
        return;
    }
    // The row is checked again on both sides before it indexes backups_, whatever state the button
    // is in.
    if (msg.pSender == restoreButton_ && list_ && list_->GetCurSel() >= 0 &&
        list_->GetCurSel() < static_cast<int>(backups_.size())) {
        chosenBackup = backups_[static_cast<std::size_t>(list_->GetCurSel())].name;
        Close(1);
    } else if (msg.pSender == cancelButton_) {
        Close(0);
    }
}

} // namespace mirab::dialogs
