// A stand-in for the desktop's notification service: owns org.freedesktop.Notifications
// on the session bus, answers Notify with a fresh id and prints "notify APP_ICON SUMMARY"
// for each call; prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <cstdio>

namespace {

const QString kName = QStringLiteral("org.freedesktop.Notifications");

class NotificationService : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kName || message.member() != QStringLiteral("Notify")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error."
                                                                    "UnknownMethod"),
                                                     message.member()));
            return true;
        }
        const QList<QVariant> args = message.arguments();
        std::printf("notify %s %s\n", qPrintable(args.value(2).toString()),
                    qPrintable(args.value(3).toString()));
        std::fflush(stdout);
        connection.send(message.createReply(QVariant::fromValue(++lastId_)));
        return true;
    }

private:
    uint lastId_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    NotificationService service;
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &service) ||
        !bus.registerService(kName)) {
        std::fprintf(stderr, "notify stub: cannot serve on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
