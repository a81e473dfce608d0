#include "AboutWnd.h"

#include "model/DataPaths.h"
#include "ui/ControlUI.h"
#include "ui/ResourceManager.h"

#include <QDir>

namespace mirab::dialogs {

namespace {

// The folder as the user would type it, with a break allowed after each separator so
// that a long path wraps instead of being cut.
QString WrappablePath(const QString& path) {
    QString shown = path;
    return shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

// The language in use, named in its own words ("Sprache: Deutsch"). The text comes from a
// file: its "%s" is filled in, never used as a printf format.
QString LanguageLine() {
    const ui::CResourceManager& resources = ui::CResourceManager::Instance();
    QString line = resources.GetText(QStringLiteral("about_language_text"));
    const qsizetype at = line.indexOf(QStringLiteral("%s"));
    return at < 0 ? line : line.replace(at, 2, resources.LanguageName());
}

} // namespace

void CAboutWnd::InitWindow() {
    exitButton_ = m_pm.FindControl(QStringLiteral("exit"));
    SetDialogButtons(exitButton_, exitButton_);
    if (ui::CControlUI* folder = m_pm.FindControl(QStringLiteral("about_data_folder"))) {
        const QString path = QDir::toNativeSeparators(
            QString::fromStdString(DataFolder().lexically_normal().string()));
        folder->SetText(WrappablePath(path));
        folder->SetToolTip(path);
    }
    if (ui::CControlUI* language = m_pm.FindControl(QStringLiteral("about_language"))) {
        language->SetText(LanguageLine());
    }
}

void CAboutWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == QStringLiteral("click") && exitButton_ && msg.pSender == exitButton_) {
        Close(0);
    }
}

} // namespace mirab::dialogs
