/*
 * Opens the automatic profiles dialog on a click and hands the edited rules back to the running
 * AutoProfiles object, with a warning if they can't be saved.
 */
#include "AutoProfilesPump.h"

#include "dialogs/AutoProfilesWnd.h"
#include "dialogs/MsgWnd.h"
#include "ui/WindowImplBase.h"

namespace mirab::app {

AutoProfilesPump::AutoProfilesPump(ui::WindowImplBase& window, AutoProfileTarget target)
    : window_(window), profiles_(std::move(target), AutoProfileRulesFilePath()) {
    SetHandler(QStringLiteral("click"), [this](ui::TNotifyUI&) { OpenDialog(); });
    profiles_.Start();
}

// One at a time: the tray menu stays usable while the dialog is up.
void AutoProfilesPump::OpenDialog() {
    if (dialogOpen_) {
        return;
    }
    // Set before ShowModal, whose event loop can deliver another click while this call is still
    // running.
    dialogOpen_ = true;
    dialogs::CAutoProfilesWnd dialog;
    dialog.rules = profiles_.Rules();
    dialog.available = profiles_.Available();
    dialog.runningApplications = profiles_.RunningApplications();
    dialog.Create(&window_, QString(), ui::kDialogStyle, ui::kWsExToolWindow, 0, 0, 800, 800);
    dialog.CenterWindow();
    const int result = dialog.ShowModal();
    dialogOpen_ = false;
    // Save runs only for result 1. It puts the rules to use before writing them, so they apply
    // even when the warning below appears.
    if (result != 1 || profiles_.Save(dialog.rules)) {
        return;
    }
    dialogs::ShowMessage(&window_, QStringLiteral("warning_title_text"),
                         QStringLiteral("auto_profiles_save_failed_text"));
}

} // namespace mirab::app
