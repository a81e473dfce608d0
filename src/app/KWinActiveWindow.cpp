#include "KWinActiveWindow.h"

#include "ControlService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

namespace mirab::app {

namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kScripting = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString kPluginName = QStringLiteral("mirab-mouse-automatic-profiles");

bool IsKde() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(QLatin1Char(':'))
        .contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
}

QDBusMessage ScriptingCall(const QString& method) {
    return QDBusMessage::createMethodCall(kKWin, kScripting, kScriptingInterface, method);
}

void SayFailure(const QString& what) {
    std::fprintf(stderr, "automatic profiles: %s\n", qPrintable(what));
}

// KWin runs what the file says: it lives in the user's own runtime folder, written fresh
// by owner-only rights, never in a folder others could write.
QString WriteScript(const QString& text) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        return {};
    }
    const QString path = QDir(folder).filePath(kPluginName + QStringLiteral(".js"));
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(text.toUtf8()) < 0) {
        return {};
    }
    return path;
}

} // namespace

QString KWinActiveWindow::ScriptText(const QString& busName) {
    // KWin 6 names it windowActivated and activeWindow, KWin 5 clientActivated and
    // activeClient. Every value goes as a string, as D-Bus matches the method by types.
    return QStringLiteral(R"js(// Tells the MIRAB mouse tool which application is in front.
(function () {
    function tell(window) {
        if (!window) {
            return;
        }
        callDBus("%1", "%2", "com.mirab.WirelessMouse1.AutomaticProfiles", "WindowActivated",
                 String(window.resourceClass || ""), String(window.desktopFileName || ""),
                 String(window.pid || 0));
    }
    (workspace.windowActivated || workspace.clientActivated).connect(tell);
    tell(workspace.activeWindow || workspace.activeClient);
})();
)js")
        .arg(busName, QString::fromLatin1(kObjectPath));
}

std::unique_ptr<KWinActiveWindow> KWinActiveWindow::Start(QDBusConnection bus,
                                                          ActiveWindowListener listener) {
    if (!IsKde() || !bus.isConnected()) {
        return nullptr;
    }
    std::unique_ptr<KWinActiveWindow> watcher(new KWinActiveWindow(bus, std::move(listener)));
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), watcher.get(),
                            QDBusConnection::ExportScriptableSlots)) {
        SayFailure(QStringLiteral("the D-Bus object for KWin could not be offered"));
        return nullptr;
    }
    watcher->LoadScript();
    return watcher;
}

KWinActiveWindow::KWinActiveWindow(QDBusConnection bus, ActiveWindowListener listener)
    : bus_(std::move(bus)), listener_(std::move(listener)) {}

KWinActiveWindow::~KWinActiveWindow() {
    bus_.unregisterObject(QString::fromLatin1(kObjectPath));
    QDBusMessage unload = ScriptingCall(QStringLiteral("unloadScript"));
    unload << kPluginName;
    bus_.call(unload, QDBus::NoBlock);
}

// A script of an earlier run that ended without unloading it goes first; then this run's
// is loaded and started. None of it is waited for.
void KWinActiveWindow::LoadScript() {
    const QString path = WriteScript(ScriptText(bus_.baseService()));
    if (path.isEmpty()) {
        SayFailure(QStringLiteral("the KWin script could not be written"));
        failed_ = true;
        return;
    }
    QDBusMessage unload = ScriptingCall(QStringLiteral("unloadScript"));
    unload << kPluginName;
    WhenAnswered(unload, [this, path](const QDBusMessage&) { Load(path); });
}

void KWinActiveWindow::Load(const QString& path) {
    QDBusMessage load = ScriptingCall(QStringLiteral("loadScript"));
    load << path << kPluginName;
    WhenAnswered(load, [this](const QDBusMessage& answer) {
        const QDBusReply<int> reply(answer);
        if (!reply.isValid() || reply.value() < 0) {
            failed_ = true;
            SayFailure(QStringLiteral("KWin did not load the script: ") + reply.error().message());
            return;
        }
        bus_.call(ScriptingCall(QStringLiteral("start")), QDBus::NoBlock);
    });
}

void KWinActiveWindow::WhenAnswered(const QDBusMessage& call,
                                    std::function<void(const QDBusMessage&)> then) {
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [then = std::move(then)](QDBusPendingCallWatcher* answered) {
                answered->deleteLater();
                then(answered->reply());
            });
}

// The service's own check of the caller's user, and then that it is KWin.
bool KWinActiveWindow::FromKWin() const {
    if (!ControlService::FromOwnUser(message(), bus_)) {
        return false;
    }
    const QDBusReply<QString> owner = bus_.interface()->serviceOwner(kKWin);
    return owner.isValid() && owner.value() == message().service();
}

void KWinActiveWindow::WindowActivated(const QString& resourceClass, const QString& desktopFileName,
                                       const QString& pid) {
    if (!calledFromDBus() || !FromKWin()) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only KWin tells this"));
        return;
    }
    WindowIdentity window;
    window.className = resourceClass.toStdString();
    window.desktopId = desktopFileName.toStdString();
    const long processId = pid.toLong();
    window.executable = ExecutableName(processId);
    listener_(window, processId);
}

} // namespace mirab::app
