#pragma once

#include <QIcon>
#include <QString>

#include <cstdint>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace mirab::ui {

class WindowImplBase;

inline constexpr std::uint32_t kTrayMessage = 1025;
inline constexpr std::intptr_t kTrayLeftButtonUp = 0x202;
inline constexpr std::intptr_t kTrayRightButtonUp = 0x205;

// The program's icon in the desktop's tray. A click posts message (1025) to the window,
// with wParam 0 and lParam 0x202 for the left button or 0x205 for the right one.
class CTrayIcon {
public:
    CTrayIcon();
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // false when the desktop has no tray yet (said once on stderr): the icon is kept
    // and appears when a tray starts.
    bool CreateTrayIcon(WindowImplBase* receiver, const QIcon& icon, const QString& toolTip,
                        std::uint32_t message = kTrayMessage);
    void DeleteTrayIcon();
    // A status-notifier panel (Plasma, GNOME's AppIndicator extension, wlroots bars)
    // draws the icon and its menu; an X tray (XEmbed) leaves both to the program. Known
    // once the icon is created.
    bool DrawnByDesktop() const { return drawnByDesktop_; }
    // The menu the panel opens where the user clicked, used only where DrawnByDesktop.
    // Given before CreateTrayIcon, it is there when the panel first asks.
    void SetContextMenu(QMenu* menu);
    void SetTooltipText(const QString& toolTip);
    void SetIcon(const QIcon& icon);
    // What the tray shows now; none before CreateTrayIcon.
    QIcon Icon() const;
    QString ToolTip() const;
    // Shown, or waiting for a tray to show it in.
    bool IsVisible() const;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    QMenu* menu_ = nullptr;
    bool drawnByDesktop_ = false;
};

} // namespace mirab::ui
