#include "DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>
#include <QVariantMap>

#include <cstdio>

namespace mirab::app {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

DesktopNotifier::DesktopNotifier(QString appName, QString iconFile)
    : appName_(std::move(appName)), iconFile_(std::move(iconFile)),
      calls_(std::make_unique<QObject>()) {}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::Notify(const QString& summary, const QString& body, Urgency urgency) {
    Notify(Notification{summary, body, urgency}, {});
}

void DesktopNotifier::Notify(const Notification& notification, IdListener onAnswer) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        SayFailure(QStringLiteral("no session bus"));
        if (onAnswer) {
            onAnswer(0);
        }
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    const QString iconUrl = QUrl::fromLocalFile(iconFile_).toString();
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"),
                 QVariant::fromValue(static_cast<uchar>(notification.urgency)));
    hints.insert(QStringLiteral("image-path"), iconUrl);
    hints.insert(QStringLiteral("desktop-entry"), kDesktopEntry);
    if (notification.transient) {
        hints.insert(QStringLiteral("transient"), true);
    }
    call << appName_ << notification.replacesId << iconUrl << notification.summary
         << notification.body << QStringList() << hints << notification.timeoutMs;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), calls_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this, onAnswer = std::move(onAnswer)](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<uint> reply = *finished;
                         if (reply.isError()) {
                             SayFailure(reply.error().message());
                         }
                         if (onAnswer) {
                             onAnswer(reply.isError() ? 0 : reply.value());
                         }
                         finished->deleteLater();
                     });
}

void DesktopNotifier::SayFailure(const QString& reason) {
    if (failureTold_) {
        return;
    }
    failureTold_ = true;
    std::fprintf(stderr, "mirab: no desktop notifications (%s)\n", qPrintable(reason));
}

} // namespace mirab::app
