/*
 * Keeps one system tray icon and reports clicks on it to a window as posted messages. There are
 * two ways to a context menu: where the desktop draws the icon, the menu is handed to Qt;
 * elsewhere the receiver gets a right-button message and can react itself. CreateTrayIcon makes
 * that choice once per icon. The menu pointer is remembered without an icon, while the icon and
 * tooltip setters act only on one that exists.
 */
#include "TrayIcon.h"

#include "WindowImplBase.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QSystemTrayIcon>

#include <cstdio>

namespace mirab::ui {

namespace {

// The watcher query blocks the calling thread, so this bounds the wait to one second if the
// service doesn't answer.
constexpr int kWatcherTimeoutMs = 1000;

// As Qt decides it when the icon is made: a status-notifier watcher with a host on the
// session bus. Under Wayland there is no other tray.
bool StatusNotifierHostThere() {
    // A prefix test, so variants such as "wayland-egl" match too.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return true;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher")
        << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, kWatcherTimeoutMs);
    // The checks run left to right: an error reply, as when no watcher is running, ends it at
    // once, and first() is reached only with an argument present. Properties.Get wraps its result
    // in a D-Bus variant, hence the unwrapping before toBool.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

} // namespace

CTrayIcon::CTrayIcon() = default;

// Defined here, where QSystemTrayIcon is a complete type, as deleting it through the smart pointer
// requires.
CTrayIcon::~CTrayIcon() = default;

// A false result means only that no tray exists yet; the icon is made and kept either way. Calling
// this again replaces the previous icon.
bool CTrayIcon::CreateTrayIcon(WindowImplBase* receiver, const QIcon& icon, const QString& toolTip,
                               std::uint32_t message) {
    // The icon is kept without a tray too: Qt shows it once a tray appears (the panel
    // often starts after an autostarted program).
    const bool trayThere = QSystemTrayIcon::isSystemTrayAvailable();
    if (!trayThere) {
        // Static, so the message is printed once per process, however many icons are made.
        static bool told = false;
        if (!told) {
            std::fprintf(stderr, "mirab: no system tray yet; the icon appears when one "
                                 "starts\n");
            told = true;
        }
    }
    // Stored because SetContextMenu needs the same answer later, for as long as this icon lives.
    drawnByDesktop_ = StatusNotifierHostThere();
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    icon_->setToolTip(toolTip);
    // The connection ends with the icon, but receiver is captured as a plain pointer, so it has to
    // outlive the icon or DeleteTrayIcon must run first. Other activation reasons, such as a
    // double or middle click, post nothing.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [receiver, message](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger) {
                             receiver->PostMessage(message, 0, kTrayLeftButtonUp);
                         } else if (reason == QSystemTrayIcon::Context) {
                             receiver->PostMessage(message, 0, kTrayRightButtonUp);
                         }
                     });
    // Picks up a menu set before the icon existed. Qt doesn't take ownership of it, so the menu
    // has to stay alive while the icon uses it.
    if (drawnByDesktop_ && menu_) {
        icon_->setContextMenu(menu_);
    }
    icon_->show();
    return trayThere;
}

void CTrayIcon::DeleteTrayIcon() {
    // menu_ is left as it was, so a later CreateTrayIcon can attach the same menu again.
    icon_.reset();
}

void CTrayIcon::SetContextMenu(QMenu* menu) {
    menu_ = menu;
    if (icon_ && drawnByDesktop_) {
        icon_->setContextMenu(menu);
    }
}

void CTrayIcon::SetTooltipText(const QString& toolTip) {
    // Without an icon the text is dropped, not stored; CreateTrayIcon takes its own tooltip.
    if (icon_) {
        icon_->setToolTip(toolTip);
    }
}

void CTrayIcon::SetIcon(const QIcon& icon) {
    if (icon_) {
        icon_->setIcon(icon);
    }
}

QIcon CTrayIcon::Icon() const {
    // No icon gives a null QIcon, so callers need no check of their own before asking.
    return icon_ ? icon_->icon() : QIcon();
}

QString CTrayIcon::ToolTip() const {
    return icon_ ? icon_->toolTip() : QString();
}

bool CTrayIcon::IsVisible() const {
    return icon_ && icon_->isVisible();
}

} // namespace mirab::ui
