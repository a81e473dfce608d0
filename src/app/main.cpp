#include "Activation.h"
#include "AppMessages.h"
#include "DesktopNotifier.h"
#include "MainWnd.h"
#include "SessionEnd.h"
#include "StartOptions.h"

#include "model/Backups.h"
#include "model/DataPaths.h"
#include "model/TraySettings.h"
#include "platform/DebugOutput.h"
#include "platform/ProgramInfo.h"
#include "platform/SingleInstance.h"
#include "ui/ResourceManager.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Guard = mirab::platform::SingleInstance::Result;

// How long a start waits for an instance that is ending (still sending to the mouse).
constexpr auto kEndingInstanceWait = 15s;
constexpr auto kGuardRetry = 20ms;
// Exit code when no single-instance guard can be had (1 is "already running").
constexpr int kUnguardedExitCode = 3;

// The length of the command line after the program name, as one string.
int CommandLineLength(int argc, char** argv) {
    int length = 0;
    for (int i = 1; i < argc; ++i) {
        length += static_cast<int>(std::strlen(argv[i])) + (i > 1 ? 1 : 0);
    }
    return length;
}

// The first start takes the guard. A later one knocks: a running instance shows itself.
// An instance that holds the guard but does not answer is either starting (it listens
// in a moment: the knock is tried again until it does) or on its way out (it never
// listens again: the new start waits for it to end, bounded, and then runs, so that two
// instances never talk to the mouse at once).
Guard TakeGuard(mirab::platform::SingleInstance& instance) {
    const auto deadline = std::chrono::steady_clock::now() + kEndingInstanceWait;
    for (;;) {
        const Guard result = instance.Acquire();
        if (result != Guard::kAlreadyRunning) {
            return result;
        }
        if (instance.KnockOnRunning(mirab::app::StartActivationToken())) {
            std::puts("shown the running instance");
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "mirab: another instance is still ending; try again later\n");
            return Guard::kAlreadyRunning;
        }
        std::this_thread::sleep_for(kGuardRetry);
    }
}

} // namespace

int main(int argc, char** argv) {
    using mirab::app::CMainWnd;

    // Answered without a display and whether or not another instance runs.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (auto code = mirab::platform::AnswerInfoOptions(args, "mirab-mouse", mirab::app::kUsage)) {
        return *code;
    }
    const mirab::app::StartOptions options = mirab::app::ReadStartOptions(args);
    if (options.verbose) {
        mirab::platform::EnableDebugOutput();
    }

    // A knock that comes before the window exists is kept for it; one that comes while
    // the window goes is dropped. The lock keeps the window from going while a knock is
    // being posted to it.
    std::mutex windowLock;
    mirab::platform::WindowHandle* window = nullptr;
    bool knockedEarly = false;
    bool windowGone = false;
    mirab::platform::SingleInstance instance("MIRABWireless mouse", [&](const std::string& token) {
        std::lock_guard guard(windowLock);
        mirab::app::OfferActivationToken(token);
        if (window != nullptr) {
            window->Post(mirab::app::kShowInstanceMessage);
        } else {
            knockedEarly = !windowGone;
        }
    });
    switch (TakeGuard(instance)) {
    case Guard::kFirst:
        break;
    case Guard::kAlreadyRunning:
        return 1;
    case Guard::kUnguarded:
        // Two instances would save over each other: refuse rather than run unguarded.
        std::fprintf(stderr, "mirab-mouse: not started: %s.\n", instance.Problem().c_str());
        return kUnguardedExitCode;
    }

    mirab::MoveTraySettingsFromDataFolder();
    // Before anything of this run reads or changes the files.
    mirab::FinishInterruptedRestore(mirab::SettingsFolder());
    mirab::KeepDailyBackup();
    mirab::platform::DebugOutput("ilen = %d\r\n", CommandLineLength(argc, argv));

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // it lives in the tray
    // The product's name: status-notifier panels show it as the tray item's title. X
    // windows keep the file name as their instance name, the desktop entries'
    // StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("MIRAB Wireless Mouse"));
    // Docks and task switchers find the icon and name by it (the Wayland app id).
    QGuiApplication::setDesktopFileName(mirab::app::kDesktopEntry);
    mirab::ui::ApplyTheme(mirab::ui::ThemeFromEnvironment().value_or(mirab::ui::Theme::Dark));
    mirab::ui::FollowDesktopContrast(&app);

    std::unique_ptr<CMainWnd> main(new (std::nothrow) CMainWnd);
    if (!main) {
        return 0;
    }
    main->Create(nullptr, QString(), CMainWnd::kStyle, 0, 0, 0, CMainWnd::kWidth,
                 CMainWnd::kHeight);
    main->CenterWindow();
    if (QWidget* widget = main->GetWidget()) {
        widget->winId(); // on the display from the start, hidden, under its name
    }
    // The links open in the background; the window shows once one is found up, unless
    // the command line asks for the tray only.
    main->ShowOnceLinked(!options.hidden);
    // A signal or a logout ends the program as "exit" does; a lost display saves at least.
    mirab::app::SessionEnd sessionEnd([&] { main->EndForSession(); },
                                      [&] { main->Page().Settings().Save(); },
                                      [&] {
                                          main->Page().Settings().Save();
                                          instance.StopListening();
                                      });
    {
        std::lock_guard guard(windowLock);
        window = main->GetHWND();
        if (knockedEarly) {
            window->Post(mirab::app::kShowInstanceMessage);
        }
    }

    const int code = QApplication::exec();
    sessionEnd.Disarm();
    {
        std::lock_guard guard(windowLock);
        window = nullptr;
        windowGone = true;
    }
    // The window is gone: a new start now waits for this one to finish, not knocks.
    instance.StopListening();
    // Windows closed on the way out (the notice) finish what they queued.
    QCoreApplication::processEvents();
    main.reset();
    return code;
}
