#include "AboutWnd.h"

#include "model/DataPaths.h"
#include "ui/ControlUI.h"

#include <QDir>

namespace mirab::dialogs {

namespace {

// The folder as the user would type it, with a break allowed after each separator so
// that a long path wraps instead of being cut.
QString WrappablePath(const QString& path) {
    QString shown = path;
    return shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

} // namespace

void CAboutWnd::InitWindow() {
    exitButton_ = m_pm.FindControl(QStringLiteral("exit"));
    restoreButton_ = m_pm.FindControl(QStringLiteral("restore_settings_btn"));
    SetDialogButtons(exitButton_, exitButton_);
    if (ui::CControlUI* folder = m_pm.FindControl(QStringLiteral("about_data_folder"))) {
        const QString path = QDir::toNativeSeparators(
            QString::fromStdString(DataFolder().lexically_normal().string()));
        folder->SetText(WrappablePath(path));
        folder->SetToolTip(path);
    }
}

void CAboutWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType != QStringLiteral("click") || !msg.pSender) {
        return;
    }
    if (msg.pSender == exitButton_) {
        Close(0);
    } else if (msg.pSender == restoreButton_) {
        Close(kRestoreChosen);
    }
}

} // namespace mirab::dialogs
