#pragma once

#include <QString>

#include <memory>

class QObject;

namespace mirab::app {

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
    void Notify(const QString& summary, const QString& body, Urgency urgency);

private:
    void SayFailure(const QString& reason);

    QString appName_;
    QString iconFile_;
    bool failureTold_ = false;
    std::unique_ptr<QObject> calls_; // the calls under way go with the notifier
};

} // namespace mirab::app
