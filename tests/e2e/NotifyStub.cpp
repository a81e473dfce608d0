// A stand-in for the desktop's notification service: owns org.freedesktop.Notifications
// on the session bus, answers Notify with a fresh id and prints, for each call,
// "notify APP_ICON SUMMARY | id=ID replaces=ID timeout=MS transient=0|1 desktop-entry=NAME";
// prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusArgument>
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

    // Anything but Notify on this interface gets an UnknownMethod error, so the caller isn't left
    // to wait for a reply. Returning true tells QtDBus that the message has been dealt with.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kName || message.member() != QStringLiteral("Notify")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error."
                                                                    "UnknownMethod"),
                                                     message.member()));
            return true;
        }
        // Notify's arguments run app name, replaces id, icon, summary, body, actions, hints,
        // timeout, so 6 is the hints map and 7 the timeout.
        const QList<QVariant> args = message.arguments();
        const auto hints = qdbus_cast<QVariantMap>(args.value(6).value<QDBusArgument>());
        // Counted up before use, so the first id is 1: the protocol doesn't allow 0. A call that
        // replaces an earlier notice gets a new id too.
        ++lastId_;
        std::printf("notify %s %s | id=%u replaces=%u timeout=%d transient=%d desktop-entry=%s\n",
                    qPrintable(args.value(2).toString()), qPrintable(args.value(3).toString()),
                    lastId_, args.value(1).toUInt(), args.value(7).toInt(),
                    hints.value(QStringLiteral("transient")).toBool() ? 1 : 0,
                    qPrintable(hints.value(QStringLiteral("desktop-entry")).toString()));
        // With stdout in a file, the line would otherwise sit in the buffer while a test polls for
        // it.
        std::fflush(stdout);
        connection.send(message.createReply(QVariant::fromValue(lastId_)));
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
    // The object is registered before the name is claimed, so a client that sees the name finds
    // the object there.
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
