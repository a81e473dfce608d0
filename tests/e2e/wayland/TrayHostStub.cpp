// mirab-tray-host-stub: a status-notifier panel on the session bus, for the tests. It owns
// org.kde.StatusNotifierWatcher with a host registered, and for every item that registers
// prints "item SERVICE", "title TITLE", "menu PATH" and, for each entry of the item's
// menu, "entry LABEL" (with " [checkbox]" for a check item), then "end". A line
// "click LABEL" on stdin clicks that entry as a panel does; "clicked" or "error ..."
// answers. Prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenu = QStringLiteral("com.canonical.dbusmenu");

void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    // stdout is block-buffered when it goes to a file, and the tests poll that output while this
    // program runs, so each line is flushed.
    std::fflush(stdout);
}

// The menu of the item that registered last.
struct Menu {
    QString service;
    QString path;
    // Separators are left out, and of two entries with the same label the later id wins.
    std::map<QString, int> ids; // label -> entry id
};

// One (ia{sv}av) layout node: its entries are its children, printed in order.
void ReadEntries(const QDBusArgument& node, Menu& menu) {
    int id = 0;
    QVariantMap properties;
    node.beginStructure();
    node >> id >> properties;
    node.beginArray();
    while (!node.atEnd()) {
        QDBusVariant child;
        node >> child;
        // Each child is a variant around another (ia{sv}av) structure, which Qt hands over as a
        // QDBusArgument still to be unpacked.
        const auto entry = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        entry.beginStructure();
        entry >> childId >> childProperties;
        entry.endStructure();
        if (childProperties.value(QStringLiteral("type")).toString() ==
            QStringLiteral("separator")) {
            continue;
        }
        const QString label = childProperties.value(QStringLiteral("label")).toString();
        const QString toggle = childProperties.value(QStringLiteral("toggle-type")).toString();
        menu.ids[label] = childId;
        // A radio entry prints as "entry Profile 1 [radio]", one without a toggle type as "entry
        // Exit". The suffix is not part of the key in ids, so a click names the bare label.
        Print(QStringLiteral("entry ") + label +
              (toggle.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(toggle)));
    }
    node.endArray();
    node.endStructure();
}

class Watcher : public QDBusVirtualObject {
public:
    explicit Watcher(Menu& menu) : menu_(menu) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
            "direction=\"in\"/></method>"
            "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
            "direction=\"in\"/></method>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "<signal name=\"StatusNotifierItemRegistered\"><arg type=\"s\"/></signal>"
            "</interface>");
    }

    // Dispatches by member name, apart from the property calls, which are told by their interface.
    // Returning true tells Qt that the message has been dealt with.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QStringLiteral("Introspect")) {
            connection.send(message.createReply(QStringLiteral("<node>") + introspect({}) +
                                                QStringLiteral("</node>")));
            return true;
        }
        if (message.interface() == kProperties) {
            connection.send(message.createReply(Property(message)));
            return true;
        }
        if (message.member() == QStringLiteral("RegisterStatusNotifierItem")) {
            // The item names its own bus name, or only a path on the sender's.
            QString service = message.arguments().value(0).toString();
            if (service.startsWith(QLatin1Char('/'))) {
                // An item at ":1.7" that registers with "/StatusNotifierItem" is kept as ":1.7".
                service = message.service();
            }
            items_ << service;
            connection.send(message.createReply());
            // ReadItem makes blocking calls back to the item, which may itself be waiting for the
            // reply to its registration. So the reply goes first and the reading waits for the
            // event loop, with service captured by value because this call has returned by then.
            QTimer::singleShot(0, [this, service] { ReadItem(service); });
            return true;
        }
        // Other methods, RegisterStatusNotifierHost among them, get an empty reply so that the
        // caller does not wait for a timeout.
        connection.send(message.createReply());
        return true;
    }

private:
    QVariant Property(const QDBusMessage& message) const {
        // Get carries the interface name and then the property name, hence index 1.
        const QString name = message.arguments().value(1).toString();
        if (message.member() == QStringLiteral("GetAll")) {
            // GetAll answers with a plain a{sv} map, whereas Get must answer with a variant, hence
            // the QDBusVariant around the single values below. A name not tested for gets the item
            // list.
            return QVariantMap{{QStringLiteral("RegisteredStatusNotifierItems"), items_},
                               {QStringLiteral("IsStatusNotifierHostRegistered"), true},
                               {QStringLiteral("ProtocolVersion"), 0}};
        }
        if (name == QStringLiteral("IsStatusNotifierHostRegistered")) {
            return QVariant::fromValue(QDBusVariant(true));
        }
        if (name == QStringLiteral("ProtocolVersion")) {
            return QVariant::fromValue(QDBusVariant(0));
        }
        return QVariant::fromValue(QDBusVariant(items_));
    }

    void ReadItem(const QString& service) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The object path is fixed, even for an item that registered with a path of its own.
        QDBusMessage getAll = QDBusMessage::createMethodCall(
            service, QStringLiteral("/StatusNotifierItem"), kProperties, QStringLiteral("GetAll"));
        getAll << kItem;
        const QDBusMessage reply = bus.call(getAll);
        const QVariantMap properties =
            qdbus_cast<QVariantMap>(reply.arguments().value(0).value<QDBusArgument>());
        const QString path =
            properties.value(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        Print(QStringLiteral("item ") + service);
        Print(QStringLiteral("title ") + properties.value(QStringLiteral("Title")).toString());
        Print(QStringLiteral("menu ") + path);
        // Replaced before the layout is fetched, so no label of an earlier item can be clicked any
        // more. If the fetch fails, ids stays empty and every click is answered with an error.
        menu_ = Menu{service, path, {}};
        QDBusMessage getLayout =
            QDBusMessage::createMethodCall(service, path, kMenu, QStringLiteral("GetLayout"));
        // Parent 0 is the menu's root, depth -1 asks for all levels, and an empty list of names
        // asks for all properties.
        getLayout << 0 << -1 << QStringList();
        const QDBusMessage layout = bus.call(getLayout);
        // A good reply holds the revision and then the root node, so the layout is argument 1.
        if (layout.type() == QDBusMessage::ReplyMessage && layout.arguments().size() == 2) {
            ReadEntries(layout.arguments().at(1).value<QDBusArgument>(), menu_);
        }
        // Printed even when there was no layout to read: the tests wait for this line before they
        // look at the entries.
        Print(QStringLiteral("end"));
    }

    Menu& menu_;
    QStringList items_;
};

void Click(const Menu& menu, const QString& label) {
    const auto found = menu.ids.find(label);
    if (found == menu.ids.end()) {
        Print(QStringLiteral("error no entry ") + label);
        return;
    }
    QDBusMessage event =
        QDBusMessage::createMethodCall(menu.service, menu.path, kMenu, QStringLiteral("Event"));
    // Event takes id, event name, a variant of data and an unsigned timestamp; the 0u keeps the
    // last one unsigned, as the signature isvu needs.
    event << found->second << QStringLiteral("clicked")
          << QVariant::fromValue(QDBusVariant(QVariant(0))) << 0u;
    // Does not wait for an answer, since an entry such as Exit may end the program that would give
    // it.
    QDBusConnection::sessionBus().call(event, QDBus::NoBlock);
    Print(QStringLiteral("clicked"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Declared before the watcher, which keeps a reference to it. Stdin and D-Bus are served by
    // the same event loop, so the menu needs no lock.
    Menu menu;
    Watcher watcher(menu);
    // The object is registered before the name, so whoever sees the name appear finds the object
    // already there.
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher) ||
        !bus.registerService(kWatcher)) {
        std::fprintf(stderr, "tray host stub: cannot serve on the session bus\n");
        return 1;
    }
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        // The notifier watches the descriptor, not what cin has already buffered, so the loop goes
        // on while cin reports more input.
        do {
            if (!std::getline(std::cin, line)) {
                // A closed stdin stays readable and would fire the notifier without end; the panel
                // itself keeps serving the bus.
                input.setEnabled(false);
                return;
            }
            // "click Exit" passes on "Exit", the text after the six characters of the prefix.
            // Other lines are ignored without an answer.
            if (line.rfind("click ", 0) == 0) {
                Click(menu, QString::fromStdString(line.substr(6)));
            }
        } while (std::cin.rdbuf()->in_avail() > 0);
    });
    Print(QStringLiteral("ready"));
    return app.exec();
}
