// The KDE Plasma Wayland watcher against a stand-in KWin on a private session bus.
#include "app/KWinActiveWindow.h"

#include "QtWait.h"
#include "TestSystem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace mirab::app {

// KWin's scripting object as far as the watcher uses it.
class FakeKWinScripting : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

public:
    // Every call in the order it came; the tests compare the order too.
    QStringList calls;
    QString scriptFile;
    int loadAnswer = 7; // KWin's script id; -1 when it refuses

public Q_SLOTS:
    // Qt exports the slots under their C++ names and argument types, so these signatures are the
    // D-Bus methods that the watcher calls.
    int loadScript(const QString& file, const QString& plugin) {
        calls << QStringLiteral("loadScript ") + plugin;
        scriptFile = file;
        return loadAnswer;
    }
    bool unloadScript(const QString& plugin) {
        calls << QStringLiteral("unloadScript ") + plugin;
        // Says that nothing was unloaded; the watcher has to go on and load its script all the
        // same.
        return false;
    }
    void start() { calls << QStringLiteral("start"); }
};

namespace {

// A dbus-daemon of the test's own, gone with the fixture.
class KWinActiveWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        const QString address = QStringLiteral("unix:path=") + runtime.filePath("bus");
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--address=") + address});
        // The daemon starts in its own process, and connecting before its socket exists would
        // fail.
        ASSERT_TRUE(test::WaitUntil([&] { return QFile::exists(runtime.filePath("bus")); }));
        // The watcher puts its script into this folder, so the test must point it away from the
        // user's real one before any watcher starts.
        test::SetEnvironment("XDG_RUNTIME_DIR", runtime.path().toStdString());
        test::SetEnvironment("XDG_CURRENT_DESKTOP", "KDE");
        // Three connections to one bus, each with its own unique name, play the program, KWin and
        // a stranger, all within this process.
        program = QDBusConnection::connectToBus(address, QStringLiteral("program"));
        kwin = QDBusConnection::connectToBus(address, QStringLiteral("kwin"));
        other = QDBusConnection::connectToBus(address, QStringLiteral("other"));
        ASSERT_TRUE(program.isConnected() && kwin.isConnected() && other.isConnected());
        // Owning this name is what sets the kwin connection apart from the other one, whose calls
        // must be refused.
        ASSERT_TRUE(kwin.registerService(QStringLiteral("org.kde.KWin")));
        ASSERT_TRUE(kwin.registerObject(QStringLiteral("/Scripting"), &scripting,
                                        QDBusConnection::ExportAllSlots));
    }
    void TearDown() override {
        // Qt keeps connections by name for the whole process. Without this, the next test's
        // connectToBus would get the old connection back, to a daemon that is gone, instead of one
        // to its new address.
        for (const char* name : {"program", "kwin", "other"}) {
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
        }
        daemon.terminate();
        daemon.waitForFinished();
        test::SetEnvironment("XDG_RUNTIME_DIR", runtimeWas);
        test::SetEnvironment("XDG_CURRENT_DESKTOP", desktopWas);
    }

    // Calls the program the way the script in KWin does, from whichever connection is given. The
    // process id travels as text, like the other two arguments.
    QDBusMessage Tell(QDBusConnection& from, const char* resourceClass, const char* pid) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            program.baseService(), QString::fromLatin1(KWinActiveWindow::kObjectPath),
            QStringLiteral("com.mirab.WirelessMouse1.AutomaticProfiles"),
            QStringLiteral("WindowActivated"));
        call << QString::fromLatin1(resourceClass) << QStringLiteral("org.example.game.desktop")
             << QString::fromLatin1(pid);
        // The program answers on this thread: its events go on while the call waits.
        QDBusPendingCall pending = from.asyncCall(call);
        test::WaitUntil([&] { return pending.isFinished(); });
        return pending.reply();
    }

    // Read while the fixture is being constructed, before SetUp changes the variables, so TearDown
    // can put the old values back.
    const std::optional<std::string> runtimeWas = test::Environment("XDG_RUNTIME_DIR");
    const std::optional<std::string> desktopWas = test::Environment("XDG_CURRENT_DESKTOP");
    QTemporaryDir runtime;
    QProcess daemon;
    // QDBusConnection has no default constructor, so these begin as unconnected ones with an empty
    // name until SetUp assigns the real ones.
    QDBusConnection program{QString()};
    QDBusConnection kwin{QString()};
    QDBusConnection other{QString()};
    FakeKWinScripting scripting;
    std::vector<std::pair<WindowIdentity, long>> told;
};

TEST_F(KWinActiveWindowTest, LoadsItsScriptAndTakesWhatKWinTellsOnly) {
    auto watcher = KWinActiveWindow::Start(program, [this](const WindowIdentity& window, long pid) {
        told.emplace_back(window, pid);
    });
    ASSERT_TRUE(watcher);
    // The calls come in over the bus after Start has returned, so the test waits for all three
    // before it looks at their order.
    ASSERT_TRUE(test::WaitUntil([&] { return scripting.calls.size() == 3; }));
    EXPECT_TRUE(watcher->Working());
    const QString plugin = QStringLiteral("mirab-mouse-automatic-profiles");
    EXPECT_EQ(scripting.calls,
              (QStringList{QStringLiteral("unloadScript ") + plugin,
                           QStringLiteral("loadScript ") + plugin, QStringLiteral("start")}));
    // The script lives in the user's own runtime folder, readable by the user only, and
    // calls this program's connection.
    EXPECT_EQ(QFileInfo(scripting.scriptFile).absolutePath(), runtime.path());
    struct stat info {};
    ASSERT_EQ(::stat(scripting.scriptFile.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    QFile script(scripting.scriptFile);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    // The script must carry this connection's unique name as a quoted string, so that its calls
    // reach this program and no other.
    EXPECT_TRUE(text.contains(QLatin1Char('"') + program.baseService() + QLatin1Char('"')));
    EXPECT_TRUE(text.contains(QStringLiteral("windowActivated")));

    // The test's own process id, because its executable can be looked up for the comparison below.
    const std::string self = std::to_string(::getpid());
    EXPECT_EQ(Tell(kwin, "game", self.c_str()).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first.className, "game");
    EXPECT_EQ(told[0].first.desktopId, "org.example.game.desktop");
    EXPECT_EQ(told[0].second, ::getpid());
    // The call did not carry the executable; it has to come from the process id.
    EXPECT_EQ(told[0].first.executable,
              std::filesystem::read_symlink("/proc/self/exe").filename().string());

    // Anybody else on the bus is refused.
    const QDBusMessage refused = Tell(other, "editor", "1");
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    // The refused call must not reach the callback either, so the count stays at one.
    EXPECT_EQ(told.size(), 1u);

    // Destroying the watcher takes its script out of KWin again, which is the fourth call.
    watcher.reset();
    EXPECT_TRUE(test::WaitUntil([&] { return scripting.calls.size() == 4; }));
    EXPECT_EQ(scripting.calls.back(), QStringLiteral("unloadScript ") + plugin);
}

TEST_F(KWinActiveWindowTest, AScriptKWinRefusesLeavesItNotWorking) {
    scripting.loadAnswer = -1;
    auto watcher = KWinActiveWindow::Start(program, [](const WindowIdentity&, long) {});
    // Start still returns a watcher, since the refusal comes only with KWin's answer; from then on
    // Working tells of it.
    ASSERT_TRUE(watcher);
    EXPECT_TRUE(test::WaitUntil([&] { return !watcher->Working(); }));
    // Checked after the refusal is known, when a start call would already have been sent.
    EXPECT_FALSE(scripting.calls.contains(QStringLiteral("start")));
}

} // namespace
} // namespace mirab::app

#include "KWinActiveWindowTest.moc"
