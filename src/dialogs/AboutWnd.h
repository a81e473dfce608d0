#pragma once

#include "AutoDeleteWnd.h"

namespace mirab::ui {
class CControlUI;
}

namespace mirab::dialogs {

// The modal about window; its "exit" button closes it with 0, "restore_settings_btn" with
// kRestoreChosen (the owner then opens the restore dialog).
class CAboutWnd : public CAutoDeleteWnd {
public:
    static constexpr int kRestoreChosen = 2;

    CAboutWnd() : CAutoDeleteWnd(0) {}

    QString GetWindowClassName() const override { return QStringLiteral("AboutWnd"); }
    QString GetSkinFile() override { return QStringLiteral("about.xml"); }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;

private:
    ui::CControlUI* exitButton_ = nullptr;
    ui::CControlUI* restoreButton_ = nullptr;
};

} // namespace mirab::dialogs
