#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace mirab::app {

// The desktop entry the program is known by (its .desktop file, its Wayland app id).
inline const QString kDesktopEntry = QStringLiteral("com.mirab.WirelessMouse");

// Desktop notifications through the freedesktop notification service on the session
// bus (org.freedesktop.Notifications, method Notify). The call does not wait for the
// answer. No bus, no service or a failing call is said once on stderr for the whole run
// and changes nothing else.
class DesktopNotifier {
public:
    // appName: the program's name as the desktop shows it; iconFile: the product icon.
    DesktopNotifier(QString appName, QString iconFile);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    enum class Urgency : unsigned char { Low = 0, Normal = 1, Critical = 2 };
    struct Notification {
        QString summary;
        QString body;
        Urgency urgency = Urgency::Normal;
        std::uint32_t replacesId = 0; // the id of one this one replaces, or 0
        int timeoutMs = -1;           // -1: the service decides
        bool transient = false;       // not kept in the desktop's history
    };
    // Told the id the service gave the notification, once it answers.
    using IdListener = std::function<void(std::uint32_t id)>;

    void Notify(const QString& summary, const QString& body, Urgency urgency);
    // onAnswer runs once the service answered, with 0 when the call failed.
    void Notify(const Notification& notification, IdListener onAnswer);

private:
    void SayFailure(const QString& reason);

    QString appName_;
    QString iconFile_;
    bool failureTold_ = false;
    std::unique_ptr<QObject> calls_; // the calls under way go with the notifier
};

} // namespace mirab::app
