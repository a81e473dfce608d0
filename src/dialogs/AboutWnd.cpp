#include "AboutWnd.h"

#include "ui/ControlUI.h"

namespace mirab::dialogs {

void CAboutWnd::InitWindow() {
    exitButton_ = m_pm.FindControl(QStringLiteral("exit"));
}

void CAboutWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == QStringLiteral("click") && exitButton_ && msg.pSender == exitButton_) {
        Close(0);
    }
}

} // namespace mirab::dialogs
