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
constexpr int kServerDecidesTimeout = -1;

} // namespace

DesktopNotifier::DesktopNotifier(QString appName, QString iconFile)
    : appName_(std::move(appName)), iconFile_(std::move(iconFile)),
      calls_(std::make_unique<QObject>()) {}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::Notify(const QString& summary, const QString& body, Urgency urgency) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        SayFailure(QStringLiteral("no session bus"));
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    const QString iconUrl = QUrl::fromLocalFile(iconFile_).toString();
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(urgency)));
    hints.insert(QStringLiteral("image-path"), iconUrl);
    call << appName_ << 0u << iconUrl << summary << body << QStringList() << hints
         << kServerDecidesTimeout;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), calls_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<uint> reply = *finished;
                         if (reply.isError()) {
                             SayFailure(reply.error().message());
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
