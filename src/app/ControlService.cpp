/*
 * Offers a ControlTarget on the session bus as one D-Bus object. Calls enter through
 * handleMessage, which checks the caller's user and passes them to Answer for methods or to
 * AnswerProperties for reads. Two tables drive this: kMethods ties a name and signature to a
 * handler, and kProperties says how each property is taken from a ControlState. Handlers turn the
 * bus's numbers, counted from 1, into the target's, counted from 0. Refresh compares the target's
 * state with told_, the one last announced, and does nothing until Start has registered the
 * object.
 */
#include "ControlService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QList>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace mirab::app {

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// One row of the property table. The function gets the state as its argument, so the same row
// reads the present state and the one last told.
struct Property {
    const char* name;
    const char* signature;
    QVariant (*value)(const ControlState& state);
};

// The signature has to agree with the type inside the QVariant, because introspection announces
// the one and replies carry the other. A row added here reaches introspection, Get, GetAll and
// Refresh without further changes.
const Property kProperties[] = {
    {"Connected", "b", [](const ControlState& s) { return QVariant(s.connected); }},
    {"Link", "s", [](const ControlState& s) { return QVariant(QString::fromStdString(s.link)); }},
    {"Battery", "i", [](const ControlState& s) { return QVariant(s.battery); }},
    {"Charging", "b", [](const ControlState& s) { return QVariant(s.charging); }},
    {"Asleep", "b", [](const ControlState& s) { return QVariant(s.asleep); }},
    {"CurrentProfile", "i", [](const ControlState& s) { return QVariant(s.currentProfile); }},
    {"DpiLevel", "i", [](const ControlState& s) { return QVariant(s.dpiLevel); }},
    {"Dpi", "ai",
     [](const ControlState& s) {
         // Qt sends a QList<int> as an array of 32-bit integers, which is the "ai" declared above.
         return QVariant::fromValue(QList<int>(s.dpi.begin(), s.dpi.end()));
     }},
    {"PollingRate", "i", [](const ControlState& s) { return QVariant(s.pollingRate); }},
    {"LightingMode", "s",
     [](const ControlState& s) { return QVariant(QString::fromStdString(s.lightingMode)); }},
};

// Written by hand, so it has to be kept in step with kMethods. Calls are checked against kMethods;
// this text only tells clients what to send.
const char* const kMethodsXml =
    R"(    <method name="SetProfile"><arg name="profile" type="i" direction="in"/></method>
    <method name="SetDpiLevel"><arg name="level" type="i" direction="in"/></method>
    <method name="SetDpi"><arg name="profile" type="i" direction="in"/><arg name="level" type="i" direction="in"/><arg name="dpi" type="i" direction="in"/></method>
    <method name="SetPollingRate"><arg name="hz" type="i" direction="in"/></method>
    <method name="SetLighting"><arg name="mode" type="s" direction="in"/><arg name="brightness" type="i" direction="in"/><arg name="speed" type="i" direction="in"/><arg name="rgb" type="u" direction="in"/><arg name="reverse" type="b" direction="in"/></method>
    <method name="SetButton"><arg name="profile" type="i" direction="in"/><arg name="button" type="i" direction="in"/><arg name="function" type="s" direction="in"/></method>
    <method name="ImportProfile"><arg name="path" type="s" direction="in"/></method>
    <method name="ExportProfile"><arg name="path" type="s" direction="in"/></method>
    <method name="ResetProfiles"/>
    <method name="Show"/>
)";

QVariantMap AllProperties(const ControlState& state) {
    QVariantMap values;
    for (const Property& property : kProperties) {
        values.insert(QString::fromLatin1(property.name), property.value(state));
    }
    return values;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The file a caller names, to a change that says what went wrong. Relative names would
// be taken from wherever the program was started, which the caller cannot know.
QString WithFile(const QVariantList& args,
                 const std::function<std::string(const std::filesystem::path&)>& change) {
    const QString path = args[0].toString();
    if (!QDir::isAbsolutePath(path)) {
        return QStringLiteral("'%1' is not an absolute path").arg(path);
    }
    // encodeName gives the bytes Qt itself uses for file names, so the path reaches the file
    // system in the same encoding.
    return Text(change(std::filesystem::path(QFile::encodeName(path).toStdString())));
}

} // namespace

const QString ControlService::kServiceName = QStringLiteral("com.mirab.WirelessMouse");
const QString ControlService::kObjectPath = QStringLiteral("/com/mirab/WirelessMouse");
const QString ControlService::kInterface = QStringLiteral("com.mirab.WirelessMouse1");

// Handlers read args by position without counting them. That holds because Answer compares the
// signature first: "siiub" means exactly a string, two ints, an unsigned int and a bool.
const ControlService::Method ControlService::kMethods[] = {
    {"SetProfile", "i", &ControlService::SetProfile},
    {"SetDpiLevel", "i", &ControlService::SetDpiLevel},
    {"SetDpi", "iii", &ControlService::SetDpi},
    {"SetPollingRate", "i", &ControlService::SetPollingRate},
    {"SetLighting", "siiub", &ControlService::SetLighting},
    {"SetButton", "iis", &ControlService::SetButton},
    {"ImportProfile", "s", &ControlService::ImportProfile},
    {"ExportProfile", "s", &ControlService::ExportProfile},
    {"ResetProfiles", "", &ControlService::ResetProfiles},
    {"Show", "", &ControlService::Show},
};

// Only a reference is kept, so the target has to outlive the service.
ControlService::ControlService(ControlTarget& target) : target_(target) {}

ControlService::~ControlService() {
    if (!started_) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name goes before the object, the reverse of Start, so no caller finds the name with
    // nothing behind it.
    bus.unregisterService(kServiceName);
    bus.unregisterObject(kObjectPath);
}

bool ControlService::Start() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "mirab: no session bus; mirabctl and other programs cannot reach "
                             "this one\n");
        return false;
    }
    // Sets the base for Refresh before anyone can call; otherwise the first Refresh would announce
    // differences from a default state.
    told_ = target_.State();
    if (!bus.registerVirtualObject(kObjectPath, this)) {
        std::fprintf(stderr, "mirab: cannot offer %s on the session bus\n",
                     qPrintable(kObjectPath));
        return false;
    }
    // Set once the object is registered, before the name is asked for, so the destructor still
    // removes the object when the name turns out to be taken.
    started_ = true;
    // The name last: a caller that finds it finds the object too.
    if (!bus.registerService(kServiceName)) {
        std::fprintf(stderr, "mirab: %s is taken on the session bus (%s)\n",
                     qPrintable(kServiceName), qPrintable(bus.lastError().message()));
        return false;
    }
    return true;
}

void ControlService::Refresh() {
    if (!started_) {
        return;
    }
    const ControlState now = target_.State();
    // An unchanged state sends nothing, so extra calls of Refresh cause no traffic on the bus.
    if (now == told_) {
        return;
    }
    QVariantMap changed;
    for (const Property& property : kProperties) {
        const QVariant value = property.value(now);
        if (value != property.value(told_)) {
            changed.insert(QString::fromLatin1(property.name), value);
        }
    }
    told_ = now;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, kPropertiesInterface,
                                                     QStringLiteral("PropertiesChanged"));
    // The signal carries the interface, the new values and the names of properties that changed
    // without a value. The last list is empty because each changed value is sent along.
    signal << kInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

QString ControlService::introspect(const QString& path) const {
    if (path != kObjectPath) {
        return {};
    }
    // Only the interface element is built, since Qt puts the enclosing node around it.
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(kInterface);
    for (const Property& property : kProperties) {
        xml +=
            QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"read\"/>\n")
                .arg(QString::fromLatin1(property.name), QString::fromLatin1(property.signature));
    }
    xml += QString::fromLatin1(kMethodsXml);
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

// Returning true tells Qt that the message is dealt with, so each path that does so has to send a
// reply, or the caller waits until its timeout. False leaves the message to Qt.
bool ControlService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    const QString interface = message.interface();
    // D-Bus lets a caller leave out the interface; such a call is looked up among the methods
    // here.
    const bool ours = interface.isEmpty() || interface == kInterface;
    if (!ours && interface != kPropertiesInterface) {
        return false; // introspection and the peer interface: Qt answers them
    }
    // Stands before the split into methods and properties, so reading the state is restricted just
    // as changing it is.
    if (!FromOwnUser(message, connection)) {
        connection.send(message.createErrorReply(
            QDBusError::AccessDenied,
            QStringLiteral("only the user running the program may use it")));
        return true;
    }
    if (ours) {
        Answer(message, connection);
    } else {
        AnswerProperties(message, connection);
    }
    return true;
}

bool ControlService::FromOwnUser(const QDBusMessage& message, const QDBusConnection& connection) {
    const QDBusConnectionInterface* bus = connection.interface();
    if (bus == nullptr) {
        return false;
    }
    // For a received message, service() is the sender's bus name, and the bus itself supplies the
    // user id behind it. When the bus gives no answer, the caller is refused.
    const QDBusReply<uint> uid = bus->serviceUid(message.service());
    return uid.isValid() && uid.value() == ::getuid();
}

void ControlService::Answer(const QDBusMessage& message, const QDBusConnection& connection) {
    for (const Method& method : kMethods) {
        if (message.member() != QLatin1String(method.name)) {
            continue;
        }
        const QString signature = QString::fromLatin1(method.signature);
        // The match is exact: an "i" where "u" is expected is refused, and a method with an empty
        // signature takes no arguments at all.
        if (message.signature() != signature) {
            connection.send(message.createErrorReply(
                kInvalidArgs, QStringLiteral("%1 takes (%2), not (%3)")
                                  .arg(message.member(), signature, message.signature())));
            return;
        }
        const QString problem = (this->*method.handler)(message.arguments());
        connection.send(problem.isEmpty() ? message.createReply()
                                          : message.createErrorReply(kInvalidArgs, problem));
        // Runs after the reply, so a caller gets its answer first and then the PropertiesChanged
        // signal for what it changed. After a refused call there is normally no difference to
        // send.
        Refresh();
        return;
    }
    connection.send(message.createErrorReply(
        QDBusError::UnknownMethod,
        QStringLiteral("no method %1 in %2").arg(message.member(), kInterface)));
}

void ControlService::AnswerProperties(const QDBusMessage& message,
                                      const QDBusConnection& connection) {
    const QVariantList args = message.arguments();
    const QString member = message.member();
    const bool forUs = !args.isEmpty() && args[0].toString() == kInterface;
    // GetAll for a foreign interface gets an empty map, while Get for one falls through to the
    // error at the end.
    if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
        connection.send(
            message.createReply(forUs ? AllProperties(target_.State()) : QVariantMap()));
        return;
    }
    if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss") && forUs) {
        const QVariantMap all = AllProperties(target_.State());
        const auto found = all.find(args[1].toString());
        if (found != all.end()) {
            // Get is declared to return a variant, so the value is wrapped in QDBusVariant;
            // unwrapped it would go out as a bare integer or string.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*found))));
            return;
        }
    }
    // Refused whatever the arguments are, even for a property that does not exist.
    if (member == QLatin1String("Set")) {
        connection.send(message.createErrorReply(
            QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
            QStringLiteral("the properties are read-only: use the methods")));
        return;
    }
    connection.send(message.createErrorReply(
        kInvalidArgs, QStringLiteral("no such property or call: %1").arg(member)));
}

QString ControlService::SetProfile(const QVariantList& args) {
    const int number = args[0].toInt();
    if (const std::string problem = CheckProfileNumber(number); !problem.empty()) {
        return Text(problem);
    }
    // Profile 1 on the bus is index 0 for the target.
    target_.SetProfile(number - 1);
    return {};
}

QString ControlService::SetDpiLevel(const QVariantList& args) {
    const int number = args[0].toInt();
    if (const std::string problem = CheckDpiLevelNumber(number); !problem.empty()) {
        return Text(problem);
    }
    target_.SetDpiLevel(number - 1);
    return {};
}

// Profile 0 is the one current when the call comes.
int ControlService::ProfileIndex(int number) const {
    // The state's currentProfile counts from 1 as the bus does, so one subtraction serves both
    // cases: with profile 3 current, both 0 and 3 give index 2.
    return (number == 0 ? target_.State().currentProfile : number) - 1;
}

QString ControlService::SetDpi(const QVariantList& args) {
    const int profile = args[0].toInt();
    const int level = args[1].toInt();
    const int dpi = args[2].toInt();
    // All the checks run while the list is built, and the first problem in argument order is
    // reported. Profile 0 skips its check because CheckProfileNumber would refuse it.
    for (const std::string& problem : {profile == 0 ? std::string() : CheckProfileNumber(profile),
                                       CheckDpiLevelNumber(level), CheckDpi(dpi)}) {
        if (!problem.empty()) {
            return Text(problem);
        }
    }
    // With profile 3 current, the call SetDpi(0, 2, 1600) reaches the target as profile 2, level
    // 1, stored value 16.
    target_.SetDpi(ProfileIndex(profile), level - 1, StoredDpi(dpi));
    return {};
}

QString ControlService::SetPollingRate(const QVariantList& args) {
    const int hz = args[0].toInt();
    if (const std::string problem = CheckPollingRate(hz); !problem.empty()) {
        return Text(problem);
    }
    // The target takes the position in the rate table, not the rate: 1000 Hz is passed as 3.
    target_.SetPollingRate(PollingRateIndex(hz));
    return {};
}

QString ControlService::SetLighting(const QVariantList& args) {
    // LightingChange only views the mode's text, so the string needs a name and has to live until
    // the target has taken the change; a temporary would leave the view dangling.
    const std::string mode = args[0].toString().toStdString();
    const LightingChange change{mode, args[1].toInt(), args[2].toInt(), args[3].toUInt(),
                                args[4].toBool()};
    if (const std::string problem = CheckLighting(change); !problem.empty()) {
        return Text(problem);
    }
    target_.SetLighting(change);
    return {};
}

QString ControlService::SetButton(const QVariantList& args) {
    const int profile = args[0].toInt();
    const int button = args[1].toInt();
    for (const std::string& problem :
         {profile == 0 ? std::string() : CheckProfileNumber(profile), CheckButtonNumber(button)}) {
        if (!problem.empty()) {
            return Text(problem);
        }
    }
    // The function name is not checked here. The target's own message, empty on success, becomes
    // the answer to the caller.
    return Text(
        target_.SetButton(ProfileIndex(profile), button - 1, args[2].toString().toStdString()));
}

QString ControlService::ImportProfile(const QVariantList& args) {
    return WithFile(
        args, [this](const std::filesystem::path& file) { return target_.ImportProfile(file); });
}

QString ControlService::ExportProfile(const QVariantList& args) {
    return WithFile(
        args, [this](const std::filesystem::path& file) { return target_.ExportProfile(file); });
}

QString ControlService::ResetProfiles(const QVariantList& /*args*/) {
    // Nothing is reported back by the target, so the caller gets a plain success reply.
    target_.ResetProfiles();
    return {};
}

QString ControlService::Show(const QVariantList& /*args*/) {
    target_.Show();
    return {};
}

} // namespace mirab::app
