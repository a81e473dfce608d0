#pragma once

#include "ActiveWindow.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace mirab::app {

// Who the active window belongs to on KDE Plasma's Wayland session, where no program may
// ask the compositor itself: a small KWin script, loaded over D-Bus, calls
// WindowActivated on this object at every workspace.windowActivated. Only calls from
// KWin itself are taken.
class KWinActiveWindow : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.mirab.WirelessMouse1.AutomaticProfiles")

public:
    static constexpr const char* kObjectPath = "/com/mirab/WirelessMouse/AutomaticProfiles";

    // None when this is no KDE session or the object cannot be offered on the session
    // bus. The script is loaded in the background; a failure is said on stderr.
    static std::unique_ptr<KWinActiveWindow> Start(QDBusConnection bus,
                                                   ActiveWindowListener listener);
    ~KWinActiveWindow() override;

    // False once KWin has refused the script (or it could not be written).
    bool Working() const { return !failed_; }

    // The script's text, calling the program's connection by its unique bus name.
    static QString ScriptText(const QString& busName);

public Q_SLOTS:
    Q_SCRIPTABLE void WindowActivated(const QString& resourceClass, const QString& desktopFileName,
                                      const QString& pid);

private:
    KWinActiveWindow(QDBusConnection bus, ActiveWindowListener listener);
    void LoadScript();
    void Load(const QString& path);
    void WhenAnswered(const QDBusMessage& call, std::function<void(const QDBusMessage&)> then);
    bool FromKWin() const;

    QDBusConnection bus_;
    ActiveWindowListener listener_;
    bool failed_ = false;
};

} // namespace mirab::app
