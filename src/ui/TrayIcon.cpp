#include "TrayIcon.h"

#include "WindowImplBase.h"

#include <QSystemTrayIcon>

#include <cstdio>

namespace mirab::ui {

CTrayIcon::CTrayIcon() = default;

CTrayIcon::~CTrayIcon() = default;

bool CTrayIcon::CreateTrayIcon(WindowImplBase* receiver, const QIcon& icon, const QString& toolTip,
                               std::uint32_t message) {
    // The icon is kept without a tray too: Qt shows it once a tray appears (the panel
    // often starts after an autostarted program).
    const bool trayThere = QSystemTrayIcon::isSystemTrayAvailable();
    if (!trayThere) {
        static bool told = false;
        if (!told) {
            std::fprintf(stderr, "mirab: no system tray yet; the icon appears when one "
                                 "starts\n");
            told = true;
        }
    }
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    icon_->setToolTip(toolTip);
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [receiver, message](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger) {
                             receiver->PostMessage(message, 0, kTrayLeftButtonUp);
                         } else if (reason == QSystemTrayIcon::Context) {
                             receiver->PostMessage(message, 0, kTrayRightButtonUp);
                         }
                     });
    icon_->show();
    return trayThere;
}

void CTrayIcon::DeleteTrayIcon() {
    icon_.reset();
}

void CTrayIcon::SetTooltipText(const QString& toolTip) {
    if (icon_) {
        icon_->setToolTip(toolTip);
    }
}

bool CTrayIcon::IsVisible() const {
    return icon_ && icon_->isVisible();
}

} // namespace mirab::ui
